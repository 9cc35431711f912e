#pragma once

#include "history/history_entry.h"
#include "text/text.h"

#include <chrono>
#include <string>
#include <string_view>
#include <unicode/calendar.h>
#include <vector>

namespace wordlark::HistoryLog {

// How long an entry is kept.
inline constexpr std::chrono::seconds retention{604800};

// True when an entry dated `date` is at least `retention` old at `now`; future dates never expire.
bool expired(std::chrono::system_clock::time_point date, std::chrono::system_clock::time_point now);

// `entry` in front of `entries`, then pruned at `now`.
std::vector<HistoryEntry> adding(HistoryEntry entry, std::vector<HistoryEntry> entries,
                                 std::chrono::system_clock::time_point now);

// The entries that have not expired at `now`, in order.
std::vector<HistoryEntry> pruned(std::vector<HistoryEntry> entries,
                                 std::chrono::system_clock::time_point now);

// The entries whose transcript or summary contains the trimmed query (case-insensitive, current locale);
// every entry when the query is blank.
std::vector<HistoryEntry> matching(const std::vector<HistoryEntry>& entries, std::string_view query);

// The texts of an entry that a search looks at, folded once: a search of a long list of these folds only
// its query.
struct SearchForm {
    explicit SearchForm(const HistoryEntry& entry);

    Text::SearchableText transcript;
    std::optional<Text::SearchableText> summary;
};

// A search text made ready to test many entries by the rule of matching(): trimmed, then folded once. It
// stays where it was made.
class Query {
public:
    explicit Query(std::string_view query);

    // Whether the entry of `form` is among the matching ones; every entry is when the query is blank.
    bool matches(const SearchForm& form) const;

private:
    std::optional<Text::SearchQuery> folded_;
};

// "59초", "1분 5초", "2분". Below two seconds, and for NaN or negative input, reads "1초"; values too large
// for a 64-bit count of seconds are clamped to it.
std::string durationLabel(double seconds);

// "오전 9:05" today, "어제 오후 3:07" yesterday, "3월 5일 오전 9:05" otherwise, in the days and zone of
// `calendar` (which is cloned, never changed).
std::string timeLabel(std::chrono::system_clock::time_point date, std::chrono::system_clock::time_point now,
                      const icu::Calendar& calendar);

} // namespace wordlark::HistoryLog
