/*
 * Converts between clock times and internet date text. format() splits a time into a UTC day and
 * the time within it. parse() checks the fixed 19-character date and time first, then an optional
 * fraction, then the zone, which must use up the rest of the text. It turns the local time into
 * UTC and checks that against the clock's range before building the result.
 */
#include "history/internet_date.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace wordlark::InternetDate {

namespace {

using Clock = std::chrono::system_clock;

// Reads the decimal digits of text[from, from + count) into `value`.
bool readNumber(std::string_view text, std::size_t from, std::size_t count, int& value) {
    if (from + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string format(Clock::time_point time) {
    // Flooring both steps keeps the time of day from going negative before 1970: half a second
    // before the epoch becomes 1969-12-31T23:59:59Z.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto days = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{seconds - days};
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return buffer.data();
}

std::optional<Clock::time_point> parse(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The order of the checks matters: substr() throws when it starts past the end, and each
    // successful readNumber() proves the text long enough for the next one.
    if (!readNumber(text, 0, 4, year) || text.substr(4, 1) != "-" || !readNumber(text, 5, 2, month) ||
        text.substr(7, 1) != "-" || !readNumber(text, 8, 2, day) || text.substr(10, 1) != "T" ||
        !readNumber(text, 11, 2, hour) || text.substr(13, 1) != ":" || !readNumber(text, 14, 2, minute) ||
        text.substr(16, 1) != ":" || !readNumber(text, 17, 2, second)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses days that the month lacks, such as February 30. A leap second written as 60 is
    // refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }

    std::size_t position = 19;
    std::chrono::nanoseconds fraction{0};
    if (text.substr(position, 1) == ".") {
        ++position;
        const std::size_t digitsStart = position;
        // The first digit counts tenths of a second in nanoseconds: ".25" adds 200,000,000 and
        // 50,000,000. After nine digits the scale is 0, so later ones add nothing.
        std::int64_t scale = 100'000'000;
        while (position < text.size() && isDigit(text[position])) {
            // Digits beyond nanoseconds are read and ignored.
            fraction += std::chrono::nanoseconds{(text[position] - '0') * scale};
            scale /= 10;
            ++position;
        }
        // A dot must be followed by at least one digit.
        if (position == digitsStart) {
            return std::nullopt;
        }
    }

    std::chrono::seconds offset{0};
    const std::string_view zone = text.substr(position);
    // An empty rest fails the length check below, so a time without a zone is refused, as is text
    // after the zone.
    if (zone != "Z") {
        int offsetHours = 0, offsetMinutes = 0;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !readNumber(zone, 1, 2, offsetHours) ||
            zone[3] != ':' || !readNumber(zone, 4, 2, offsetMinutes) || offsetHours > 23 ||
            offsetMinutes > 59) {
            return std::nullopt;
        }
        // The offset is how far local time runs ahead of UTC and is subtracted below: 09:05 at
        // +09:00 becomes 00:05 UTC.
        offset = std::chrono::hours{offsetHours} + std::chrono::minutes{offsetMinutes};
        if (zone[0] == '-') {
            offset = -offset;
        }
    }

    // Four-digit years fit easily in 64-bit seconds; the clock's nanoseconds reach only about 1678 to 2262.
    const std::chrono::seconds since1970 = std::chrono::sys_days{date}.time_since_epoch() +
                                           std::chrono::hours{hour} + std::chrono::minutes{minute} +
                                           std::chrono::seconds{second} - offset;
    const auto limit = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max());
    // Stopping a whole second short of the limit leaves room for the fraction added below.
    if (since1970 >= limit || since1970 <= -limit) {
        return std::nullopt;
    }
    return Clock::time_point{std::chrono::duration_cast<Clock::duration>(since1970) + fraction};
}

} // namespace wordlark::InternetDate
