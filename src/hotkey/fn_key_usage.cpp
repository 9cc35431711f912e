/*
 * Reads the stored usage by its type, with no conversion from other types.
 */
#include "hotkey/fn_key_usage.h"

namespace wordlark {

bool fnKeyIsFree(const FnUsageValue& stored) {
    const auto* number = std::get_if<std::int64_t>(&stored);
    return number != nullptr && *number == 0;
}

} // namespace wordlark
