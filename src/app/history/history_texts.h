#pragma once

#include "history/history_entry.h"
#include "platform/operating_system.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unicode/calendar.h>

namespace wordlark::HistoryTexts {

// How many of the newest entries the home screen shows.
inline constexpr std::size_t recentCount = 3;

// What stands in place of an empty result list.
struct Placeholder {
    std::string title;
    // A symbol name of the screens.
    std::string symbol;
    std::string description;

    bool operator==(const Placeholder&) const = default;
};

// The text a card shows first and copies: the polished text when there is one, else the transcript.
const std::string& mainText(const HistoryEntry& entry);

// Whether the card has the section with the words as they were said.
bool hasDisclosure(const HistoryEntry& entry);

// "오후 3:07 · 12초 · Sonnet 5.5": when, how long and, for a polished entry, by which model.
std::string metaLine(const HistoryEntry& entry, std::chrono::system_clock::time_point now,
                     const icu::Calendar& calendar);

// The words before the vocabulary corrected them, with their lead-in; empty when nothing was corrected.
std::string heardLine(const HistoryEntry& entry);

// The label of a copy button whose text is `text`: "복사됨" while that very text is the one just copied,
// otherwise `idle`.
std::string_view copyLabel(std::string_view idle, const std::optional<std::string>& copiedText,
                           std::string_view text);
inline constexpr std::string_view copyTitle = "복사";
inline constexpr std::string_view copyTranscriptTitle = "말한 그대로 복사";

// Nothing while some entry matches; otherwise why the list is empty: nothing said yet (whatever the
// query), or nothing found.
std::optional<Placeholder> placeholder(std::size_t entryCount, std::size_t resultCount,
                                       OperatingSystem system);

// Whether the home screen links to the whole history: when it holds more than it shows.
bool showsAllLink(std::size_t entryCount);

} // namespace wordlark::HistoryTexts
