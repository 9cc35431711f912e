#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace wordlark::HistorySetAside {

// An unreadable history file is renamed to this prefix, whole seconds since 1970 and ".json".
inline constexpr std::string_view prefix = "history-unreadable-";

// The set-aside file name for `now`, with its seconds since 1970 truncated toward zero.
std::string name(std::chrono::system_clock::time_point now);

// The time in a set-aside name: the longest run of ASCII digits right after the prefix, as seconds since
// 1970. A fraction such as "1700000000.5" ends the run at the dot, so it reads as 1700000000. Nothing
// when the name lacks the prefix, no digit follows it, or the seconds lie beyond what the clock holds.
std::optional<std::chrono::system_clock::time_point> time(std::string_view fileName);

// True when `fileName` is a set-aside file whose time has expired at `now` by the history's retention rule;
// names without a readable time are never expired.
bool expired(std::string_view fileName, std::chrono::system_clock::time_point now);

} // namespace wordlark::HistorySetAside
