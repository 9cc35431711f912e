#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace wordlark::InternetDate {

// "2026-03-05T09:05:00Z": UTC, whole seconds (a fraction is dropped, rounding toward the past).
std::string format(std::chrono::system_clock::time_point time);

// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction of a second, then "Z" or "+HH:MM"/"-HH:MM".
// Nothing for any other text, for an impossible date or time, or for a time the clock cannot hold.
std::optional<std::chrono::system_clock::time_point> parse(std::string_view text);

} // namespace wordlark::InternetDate
