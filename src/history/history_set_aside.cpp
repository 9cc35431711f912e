/*
 * Builds the names of set-aside history files and reads the time back out of them, so that the
 * name alone decides when such a file has expired. expired() passes the time it reads to the same
 * rule that history entries follow.
 */
#include "history/history_set_aside.h"

#include "history/history_log.h"

#include <charconv>
#include <cstdint>

namespace wordlark::HistorySetAside {

namespace {

using Clock = std::chrono::system_clock;

} // namespace

std::string name(Clock::time_point now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch());
    return std::string(prefix) + std::to_string(seconds.count()) + ".json";
}

std::optional<Clock::time_point> time(std::string_view fileName) {
    if (!fileName.starts_with(prefix)) {
        return std::nullopt;
    }
    // Parsing stops at the first character that is not a digit, and what follows is not checked:
    // "1700000000.json" reads as 1700000000.
    const std::string_view rest = fileName.substr(prefix.size());
    std::int64_t seconds = 0;
    const std::from_chars_result read = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
    // from_chars would also take a leading minus sign, which is not a digit.
    if (read.ec != std::errc() || rest.starts_with('-')) {
        return std::nullopt;
    }
    const auto limit = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max());
    // Whole seconds at or past the limit are refused before the conversion to the clock's finer
    // unit, which could overflow. No lower limit is needed since negative numbers are already out.
    if (seconds >= limit.count()) {
        return std::nullopt;
    }
    return Clock::time_point{std::chrono::seconds{seconds}};
}

bool expired(std::string_view fileName, Clock::time_point now) {
    const std::optional<Clock::time_point> date = time(fileName);
    return date && HistoryLog::expired(*date, now);
}

} // namespace wordlark::HistorySetAside
