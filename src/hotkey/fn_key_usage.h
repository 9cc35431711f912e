#pragma once

#include "platform/fn_usage.h"

namespace wordlark {

// The fn key is free of the system's own action only when the stored usage is the integer 0; a missing
// value, another number or any other type (even the text "0") means it is not.
bool fnKeyIsFree(const FnUsageValue& stored);

} // namespace wordlark
