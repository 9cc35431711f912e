#pragma once

#include "history/history_entry.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// The text of a history file could not be turned into entries; what() says where and why.
class HistoryDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace HistoryCodec {

// The compact JSON array of the entries. Absent optionals are left out; dates are UTC with whole seconds;
// invalid UTF-8 becomes U+FFFD and seconds that are not finite are written as 0, so encoding never fails.
std::string encode(const std::vector<HistoryEntry>& entries);

// The entries of a JSON array. "id", "date", "seconds" and "transcript" are required; "summary",
// "modelName" and "heard" may be missing or null; other keys are ignored. Any malformed part (bad JSON,
// invalid UTF-8, a missing or wrongly typed field, an unreadable id or date) fails the whole text with
// HistoryDecodeError.
std::vector<HistoryEntry> decode(std::string_view json);

} // namespace HistoryCodec

} // namespace wordlark
