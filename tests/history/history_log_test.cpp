/*
 * Checks the rules for a list of history entries: which are young enough to keep, what adding one
 * does, which ones a search finds, and how durations and times are worded in Korean. The functions
 * under test are given the current time and the calendar as arguments, so the results do not
 * depend on the machine's clock or time zone. Pruning and most search tests reduce their result to
 * the transcripts, which serve as names for the entries. The zone tests go through expectLabels,
 * which sets up an ICU calendar for the zone.
 */
#include "history/history_log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace wordlark {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// A UTC instant from calendar fields.
system_clock::time_point utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// Give each entry in a test its own transcript, since the comparisons tell entries apart by it.
HistoryEntry entryAt(system_clock::time_point date, std::string transcript) {
    HistoryEntry entry;
    entry.date = date;
    entry.transcript = std::move(transcript);
    return entry;
}

// Keeps the order and any duplicates, so comparing the result checks these as well.
std::vector<std::string> transcripts(const std::vector<HistoryEntry>& entries) {
    std::vector<std::string> result;
    for (const HistoryEntry& entry : entries) {
        result.push_back(entry.transcript);
    }
    return result;
}

// A fixed noon, from which the tests below count back.
const system_clock::time_point now = utc(2026, 3, 5, 12, 0);

TEST(HistoryLogPruning, KeepsEntriesYoungerThanSevenDaysInOrder) {
    // Seven days are 7 * 86400 = 604800 seconds, and an entry of exactly that age is dropped. The
    // one at 604799.999 seconds stays, so an age must not be rounded up to whole seconds. A date
    // in the future is kept, and "a minute ago" stays last because pruning does not sort.
    const std::vector<HistoryEntry> entries = {
        entryAt(now + 1h, "future"),
        entryAt(now, "now"),
        entryAt(now - 604799s, "one second younger"),
        entryAt(now - 604799s - 999ms, "a millisecond younger"),
        entryAt(now - 604800s, "exactly seven days"),
        entryAt(now - 604801s, "older"),
        entryAt(now - 60s, "a minute ago"),
    };
    EXPECT_EQ(transcripts(HistoryLog::pruned(entries, now)),
              (std::vector<std::string>{"future", "now", "one second younger", "a millisecond younger",
                                        "a minute ago"}));
}

TEST(HistoryLogPruning, ExtremeDatesDoNotOverflow) {
    // Plain arithmetic fails at both ends: latest minus earliest does not fit the clock's signed
    // count, and seven days before earliest + 1s lies below its minimum. A date later than the
    // current time is not expired, however far ahead it is.
    const auto earliest = system_clock::time_point::min();
    const auto latest = system_clock::time_point::max();
    EXPECT_TRUE(HistoryLog::expired(earliest, latest));
    EXPECT_TRUE(HistoryLog::expired(earliest, now));
    EXPECT_FALSE(HistoryLog::expired(latest, earliest));
    EXPECT_FALSE(HistoryLog::expired(earliest, earliest + 1s));
}

TEST(HistoryLogAdding, PutsTheEntryFirstAndPrunes) {
    // "old" is 192 hours back, past the limit of 168. "stale" is exactly 168 hours old, so it is
    // dropped although it is the entry being added.
    const std::vector<HistoryEntry> entries = {entryAt(now - 1h, "recent"), entryAt(now - 8 * 24h, "old")};
    EXPECT_EQ(transcripts(HistoryLog::adding(entryAt(now, "new"), entries, now)),
              (std::vector<std::string>{"new", "recent"}));
    // The new entry follows the same rule as the others.
    EXPECT_EQ(transcripts(HistoryLog::adding(entryAt(now - 7 * 24h, "stale"), entries, now)),
              (std::vector<std::string>{"recent"}));
}

// The word Claude stands in the summary of the first entry and in `heard` of the second, so a
// search for it shows which fields are read.
class HistoryLogMatching : public ::testing::Test {
protected:
    std::vector<HistoryEntry> entries() const {
        HistoryEntry polished = entryAt(now, "회의는 세 시에 시작");
        polished.summary = "회의는 3시에 Claude와 시작합니다.";
        polished.modelName = "Sonnet 5.5";
        HistoryEntry corrected = entryAt(now - 1h, "오늘 점심 메뉴");
        corrected.heard = "claude 점심";
        HistoryEntry plain = entryAt(now - 2h, "회의록 정리");
        return {polished, corrected, plain};
    }
};

TEST_F(HistoryLogMatching, BlankQueryGivesEveryEntry) {
    // The query is trimmed before it is used, so one made of white space counts as empty and
    // filters nothing out.
    for (const std::string_view query : {"", "   ", " \n\t "}) {
        EXPECT_EQ(HistoryLog::matching(entries(), query), entries()) << '"' << query << '"';
    }
}

TEST_F(HistoryLogMatching, SearchesTranscriptAndSummaryOnly) {
    struct Case {
        std::string_view query;
        std::vector<std::string> expected;
    };
    // The last query has its first part in the transcript and its last word in the summary of the
    // same entry. It finds nothing, because the whole query must occur as one run of text within a
    // single field.
    const Case cases[] = {
        {"CLAUDE", {"회의는 세 시에 시작"}},                   // in a summary, other case; not in `heard`
        {"  회의 \n", {"회의는 세 시에 시작", "회의록 정리"}}, // trimmed, in transcript order
        {"점심", {"오늘 점심 메뉴"}},
        {"Sonnet", {}}, // the model name is not searched
        {"세 시에 Claude", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transcripts(HistoryLog::matching(entries(), c.query)), c.expected) << c.query;
    }
}

TEST(HistoryLogMatchingForms, FoldsCaseAndCanonicalFormButNotWidthKanaOrCompatibilityForms) {
    struct Case {
        std::string_view what;
        std::string transcript;
        std::string_view query;
        bool matches;
    };
    // Full case folding turns ß into ss, which lower-casing one character at a time would miss. An
    // e followed by U+0301 is canonically equal to U+00E9, so both spellings must match. A
    // compatibility normalization such as NFKC would break the rows for full-width letters and ㈜,
    // since it maps them to plain ones.
    const Case cases[] = {
        {"case", "Claude와 회의", "claude", true},
        {"full case folding", "Straße 주소", "STRASSE", true},
        {"composed and decomposed forms", "cafe\u0301 메뉴", "caf\u00e9", true},
        {"case of full-width letters", "ＡＢＣ 회의", "ａｂｃ", true},
        {"full-width letters are not ASCII", "ＡＢＣ 회의", "abc", false},
        {"a compatibility character is not its decomposition", "㈜한빛과 계약", "(주)", false},
        {"katakana is not hiragana", "カタカナで書く", "かたかな", false},
        {"an accent is not dropped", "café 메뉴", "cafe", false},
    };
    for (const Case& c : cases) {
        const std::vector<HistoryEntry> entries{entryAt(now, c.transcript)};
        EXPECT_EQ(HistoryLog::matching(entries, c.query).size(), c.matches ? 1u : 0u) << c.what;
    }
}

TEST(HistoryLogDurationLabel, Table) {
    struct Case {
        double seconds;
        std::string_view expected;
    };
    // Fractions are cut off, the least duration is one second, and a part of zero seconds is left
    // out. Minutes are not carried into hours: 3725 = 62 * 60 + 5. Infinity and 1e300 are held to
    // the largest signed 64-bit number, 9223372036854775807, which is 153722867280912930 minutes
    // and 7 seconds. NaN and negative values give the minimum.
    const Case cases[] = {
        {0, "1초"},
        {0.4, "1초"},
        {1.9, "1초"},
        {2, "2초"},
        {59.9, "59초"},
        {60, "1분"},
        {61, "1분 1초"},
        {119.5, "1분 59초"},
        {120, "2분"},
        {3600, "60분"},
        {3725, "62분 5초"},
        {-5, "1초"},
        {std::numeric_limits<double>::quiet_NaN(), "1초"},
        {std::numeric_limits<double>::infinity(), "153722867280912930분 7초"},
        {1e300, "153722867280912930분 7초"},
        {-std::numeric_limits<double>::infinity(), "1초"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryLog::durationLabel(c.seconds), c.expected) << c.seconds;
    }
}

// The calendar adopts the time zone object and deletes it, so it must not be freed here. ICU
// answers an unknown zone id with a substitute zone rather than an error, so the status check does
// not catch a misspelt name.
std::unique_ptr<icu::Calendar> gregorianIn(const char* zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)), status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return calendar;
}

// Both times are UTC instants; the calendar day they fall on follows from the zone passed to
// expectLabels.
struct TimeLabelCase {
    const char* what;
    system_clock::time_point date;
    system_clock::time_point now;
    std::string_view expected;
};

void expectLabels(const char* zone, std::initializer_list<TimeLabelCase> cases) {
    // One calendar serves the whole table, which relies on timeLabel leaving it as it was.
    const std::unique_ptr<icu::Calendar> calendar = gregorianIn(zone);
    for (const TimeLabelCase& c : cases) {
        EXPECT_EQ(HistoryLog::timeLabel(c.date, c.now, *calendar), c.expected) << zone << ": " << c.what;
    }
}

TEST(HistoryLogTimeLabel, Seoul) {
    // Seoul is nine hours ahead of UTC all year.
    const auto seoul = [](int y, unsigned mo, unsigned d, int h, int mi) {
        // Reads the wall-clock time as if it were UTC and then takes off the nine hours: 00:05 in
        // Seoul on 5 March is 15:05Z on 4 March.
        return utc(y, mo, d, h, mi) - 9h;
    };
    const auto noon = seoul(2026, 3, 5, 12, 0);
    // Today's times stand alone, yesterday's get a word in front, and other days, tomorrow
    // included, get month and day. Hour 0 and hour 12 are both written as 12. The last row shares
    // month and day with `noon` but not the year, so the years must be compared as well.
    expectLabels(
        "Asia/Seoul",
        {
            {"00:05 today", seoul(2026, 3, 5, 0, 5), noon, "오전 12:05"},
            {"09:05 today", seoul(2026, 3, 5, 9, 5), noon, "오전 9:05"},
            {"noon", noon, noon, "오후 12:00"},
            {"13:07", seoul(2026, 3, 5, 13, 7), noon, "오후 1:07"},
            {"23:59 today", seoul(2026, 3, 5, 23, 59), noon, "오후 11:59"},
            {"yesterday 23:59", seoul(2026, 3, 4, 23, 59), noon, "어제 오후 11:59"},
            {"yesterday 00:00", seoul(2026, 3, 4, 0, 0), noon, "어제 오전 12:00"},
            {"two days ago", seoul(2026, 3, 3, 9, 5), noon, "3월 3일 오전 9:05"},
            {"tomorrow", seoul(2026, 3, 6, 10, 30), noon, "3월 6일 오전 10:30"},
            {"year end, yesterday", seoul(2025, 12, 31, 23, 59), seoul(2026, 1, 1, 8, 0), "어제 오후 11:59"},
            {"year end, two days", seoul(2025, 12, 30, 10, 0), seoul(2026, 1, 1, 8, 0),
             "12월 30일 오전 10:00"},
            {"a year ago, same day", seoul(2025, 3, 5, 9, 5), noon, "3월 5일 오전 9:05"},
        });
}

TEST(HistoryLogTimeLabel, TheSameInstantsInTwoZones) {
    // 14:30Z is 23:30 in Seoul and 09:30 in New York; an hour later Seoul is on the next day.
    const auto date = utc(2026, 3, 5, 14, 30);
    const auto later = utc(2026, 3, 5, 15, 30);
    expectLabels("Asia/Seoul", {{"crossed midnight", date, later, "어제 오후 11:30"}});
    expectLabels("America/New_York", {{"same morning", date, later, "오전 9:30"}});
}

// On the short day, 24 hours before 00:30 on 9 March is 23:30 on 7 March, so subtracting hours
// would skip the 8th. On the long day, 24 hours before 23:30 on 1 November is 00:30 on the same
// date, so yesterday would not be reached at all.
TEST(HistoryLogTimeLabel, NewYorkAcrossDaylightSavingChanges) {
    // Clocks go forward at 02:00 on 8 March 2026 (UTC-5 to UTC-4) and back at 02:00 on 1 November.
    expectLabels(
        "America/New_York",
        {
            {"after midnight on the short day", utc(2026, 3, 8, 5, 30), utc(2026, 3, 8, 16, 0), "오전 12:30"},
            {"late on the day before", utc(2026, 3, 8, 4, 59), utc(2026, 3, 8, 16, 0), "어제 오후 11:59"},
            // 00:30 after the 23-hour day: yesterday is a calendar day back, not 24 hours.
            {"just after the short day", utc(2026, 3, 8, 5, 10), utc(2026, 3, 9, 4, 30), "어제 오전 12:10"},
            // 23:30 after the 25-hour day.
            {"late on the long day's eve", utc(2026, 11, 1, 3, 45), utc(2026, 11, 2, 4, 30),
             "어제 오후 11:45"},
            {"two days before the long day", utc(2026, 10, 31, 3, 45), utc(2026, 11, 2, 4, 30),
             "10월 30일 오후 11:45"},
        });
}

TEST(HistoryLogTimeLabel, LeavesTheCallersCalendarAlone) {
    const std::unique_ptr<icu::Calendar> calendar = gregorianIn("Asia/Seoul");
    UErrorCode status = U_ZERO_ERROR;
    // A marker instant far from both dates below, so a time left behind in the calendar would
    // show. ICU calls do nothing once the status holds an error, so the one check at the end
    // covers both setTime and getTime.
    calendar->setTime(1234567890000.0, status);
    HistoryLog::timeLabel(utc(2026, 3, 4, 1, 0), utc(2026, 3, 5, 1, 0), *calendar);
    EXPECT_EQ(calendar->getTime(status), 1234567890000.0);
    EXPECT_TRUE(U_SUCCESS(status));
}

} // namespace
} // namespace wordlark
