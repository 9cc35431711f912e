/*
 * Builds the wording of a history card and of an empty list from plain values. The functions here
 * keep no state: clock, calendar and copied text come in as arguments, so a caller asks again when
 * one of them changes.
 */
#include "app/history/history_texts.h"

#include "history/history_log.h"

namespace wordlark::HistoryTexts {

namespace {

constexpr std::string_view separator = " · ";
constexpr std::string_view heardLead = "낱말 사전으로 고치기 전: ";
constexpr std::string_view copiedTitle = "복사됨";

} // namespace

// Returns a reference into `entry`, so the result must not outlive it. A summary that is present
// but empty still wins over the transcript.
const std::string& mainText(const HistoryEntry& entry) {
    return entry.summary ? *entry.summary : entry.transcript;
}

bool hasDisclosure(const HistoryEntry& entry) {
    return entry.summary.has_value() || entry.heard.has_value();
}

std::string metaLine(const HistoryEntry& entry, std::chrono::system_clock::time_point now,
                     const icu::Calendar& calendar) {
    std::string line = HistoryLog::timeLabel(entry.date, now, calendar);
    line += separator;
    line += HistoryLog::durationLabel(entry.seconds);
    if (entry.modelName) {
        line += separator;
        line += *entry.modelName;
    }
    return line;
}

std::string heardLine(const HistoryEntry& entry) {
    if (!entry.heard) {
        return {};
    }
    return std::string(heardLead) + *entry.heard;
}

std::string_view copyLabel(std::string_view idle, const std::optional<std::string>& copiedText,
                           std::string_view text) {
    // An empty optional equals no text, not even an empty one, so `idle` stays while nothing is
    // marked as copied.
    return copiedText == text ? copiedTitle : idle;
}

std::optional<Placeholder> placeholder(std::size_t entryCount, std::size_t resultCount,
                                       OperatingSystem system) {
    // Tested first because an empty history also has no results: counts 0 and 0 give this notice,
    // 5 and 0 the one below, 5 and 2 none.
    if (entryCount == 0) {
        return Placeholder{"아직 말한 것이 없어요", "waveform",
                           system == OperatingSystem::macOS ? "fn을 누르고 말해 보세요."
                                                            : "말하기 키를 누르고 말해 보세요."};
    }
    if (resultCount == 0) {
        return Placeholder{"찾는 것이 없어요", "magnifyingglass", "다른 말로 찾아 보세요."};
    }
    return std::nullopt;
}

bool showsAllLink(std::size_t entryCount) {
    return entryCount > recentCount;
}

} // namespace wordlark::HistoryTexts
