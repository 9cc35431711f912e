/*
 * Keeps a list of dictations within the retention time, searches it and writes the labels shown
 * for an entry. The list functions take and return whole vectors and hold no state: adding() puts
 * the entry in front and hands the result to pruned(), which drops whatever expired() accepts.
 * matching() prepares one Query and tests a SearchForm of each entry against it. timeLabel() reads
 * both times through clones of the caller's calendar, so days begin and end in that calendar's
 * zone.
 */
#include "history/history_log.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace wordlark::HistoryLog {

namespace {

using Clock = std::chrono::system_clock;

constexpr std::string_view secondUnit = "초";
constexpr std::string_view minuteUnit = "분";
constexpr std::string_view morning = "오전";
constexpr std::string_view afternoon = "오후";
constexpr std::string_view yesterday = "어제";
constexpr std::string_view monthUnit = "월";
constexpr std::string_view dayUnit = "일";

// Drops the fraction rather than rounding, so 59.9 gives 59. Both range checks come before the
// cast because converting a double that does not fit is undefined behavior.
std::int64_t wholeSeconds(double seconds) {
    // 2^63 is the first double that no longer fits; NaN fails the comparison and reads as zero.
    if (!(seconds >= 0)) {
        return 0;
    }
    if (seconds >= 0x1p63) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(seconds);
}

struct CalendarDay {
    std::int32_t julianDay = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
};

// ICU counts milliseconds since 1970. Flooring keeps a time just before midnight on its own day,
// also before 1970, where truncation would move it forward.
UDate udate(Clock::time_point time) {
    return static_cast<UDate>(std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count());
}

// Every time point of the clock lies well inside the calendar's range, so setting the time and reading
// fields cannot fail.
std::unique_ptr<icu::Calendar> calendarAt(const icu::Calendar& calendar, Clock::time_point time) {
    std::unique_ptr<icu::Calendar> copy(calendar.clone());
    if (!copy) {
        throw std::bad_alloc();
    }
    UErrorCode status = U_ZERO_ERROR;
    copy->setTime(udate(time), status);
    return copy;
}

// ICU months start at 0, hence the + 1. The Julian day is one running number in the calendar's
// zone, so two times can be compared by day without looking at month or year.
CalendarDay calendarDay(icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    CalendarDay result;
    result.julianDay = calendar.get(UCAL_JULIAN_DAY, status);
    result.month = calendar.get(UCAL_MONTH, status) + 1;
    result.day = calendar.get(UCAL_DATE, status);
    result.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
    result.minute = calendar.get(UCAL_MINUTE, status);
    return result;
}

// Hours 0 and 12 both read as 12: 0:05 becomes "오전 12:05", 12:05 becomes "오후 12:05" and 15:07
// becomes "오후 3:07".
std::string timePart(const CalendarDay& day) {
    std::string text(day.hour < 12 ? morning : afternoon);
    text += ' ';
    text += std::to_string(day.hour % 12 == 0 ? 12 : day.hour % 12);
    text += ':';
    if (day.minute < 10) {
        text += '0';
    }
    text += std::to_string(day.minute);
    return text;
}

} // namespace

// The limit is inclusive: an entry exactly `retention` old has expired.
bool expired(Clock::time_point date, Clock::time_point now) {
    if (date >= now) {
        return false;
    }
    // Compare against `now - retention` instead of subtracting the dates, which could overflow.
    if (now < Clock::time_point::min() + retention) {
        // Here `now - retention` would lie before the clock's earliest time, so no date can be old
        // enough.
        return false;
    }
    return date <= now - retention;
}

std::vector<HistoryEntry> adding(HistoryEntry entry, std::vector<HistoryEntry> entries,
                                 Clock::time_point now) {
    // The list is not sorted; newest first holds only if `entry` is at least as new as the rest.
    // An entry that is already expired is dropped again by the pruning.
    entries.insert(entries.begin(), std::move(entry));
    return pruned(std::move(entries), now);
}

std::vector<HistoryEntry> pruned(std::vector<HistoryEntry> entries, Clock::time_point now) {
    std::erase_if(entries, [now](const HistoryEntry& entry) { return expired(entry.date, now); });
    return entries;
}

std::vector<HistoryEntry> matching(const std::vector<HistoryEntry>& entries, std::string_view query) {
    const Query search(query);
    std::vector<HistoryEntry> result;
    for (const HistoryEntry& entry : entries) {
        // Folds the texts of each entry on every call; a caller that searches repeatedly can keep
        // the SearchForms and use Query::matches() directly.
        if (search.matches(SearchForm(entry))) {
            result.push_back(entry);
        }
    }
    return result;
}

SearchForm::SearchForm(const HistoryEntry& entry) : transcript(entry.transcript) {
    if (entry.summary) {
        summary.emplace(*entry.summary);
    }
}

Query::Query(std::string_view query) {
    const std::string_view needle = Text::trimmed(query);
    // A blank query leaves `folded_` empty, which matches() takes as a match for everything.
    if (!needle.empty()) {
        folded_.emplace(needle);
    }
}

bool Query::matches(const SearchForm& form) const {
    return !folded_ || form.transcript.contains(*folded_) ||
           (form.summary && form.summary->contains(*folded_));
}

std::string durationLabel(double seconds) {
    const std::int64_t whole = wholeSeconds(seconds);
    // 0 and 1 both show as 1. From 60 up the label uses minutes without hours: 65 gives "1분 5초",
    // 120 gives "2분" and 3600 gives "60분".
    const std::int64_t shown = whole < 2 ? 1 : whole;
    if (whole <= 59) {
        return std::to_string(shown) + std::string(secondUnit);
    }
    std::string text = std::to_string(shown / 60) + std::string(minuteUnit);
    if (shown % 60 != 0) {
        text += ' ';
        text += std::to_string(shown % 60);
        text += secondUnit;
    }
    return text;
}

std::string timeLabel(Clock::time_point date, Clock::time_point now, const icu::Calendar& calendar) {
    const CalendarDay day = calendarDay(*calendarAt(calendar, date));
    const std::string time = timePart(day);

    const std::unique_ptr<icu::Calendar> today = calendarAt(calendar, now);
    if (day.julianDay == calendarDay(*today).julianDay) {
        return time;
    }

    UErrorCode status = U_ZERO_ERROR;
    // Changes `today` in place, so the comparison with the current day must come first. Stepping
    // the date field instead of subtracting 24 hours stays right on days that a clock change makes
    // longer or shorter.
    today->add(UCAL_DATE, -1, status);
    if (U_SUCCESS(status) && day.julianDay == calendarDay(*today).julianDay) {
        return std::string(yesterday) + ' ' + time;
    }

    // Future days also end here, and the label carries no year.
    return std::to_string(day.month) + std::string(monthUnit) + ' ' + std::to_string(day.day) +
           std::string(dayUnit) + ' ' + time;
}

} // namespace wordlark::HistoryLog
