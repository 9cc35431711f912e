/*
 * Checks the strings and yes-or-no answers behind history cards, copy buttons and the empty list
 * against their Korean wording. The functions under test get their whole input as arguments, so
 * the time and the calendar are passed in and no result depends on the machine's clock or zone.
 * The two Seoul helpers must agree on the zone, since one builds the instants and the other turns
 * them back into wall-clock text.
 */
#include "app/history/history_texts.h"

#include <gtest/gtest.h>
#include <memory>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace wordlark {
namespace {

using namespace std::chrono;
using HistoryTexts::Placeholder;

// A moment on the wall clock of Seoul, which has kept UTC+9 without summer time since 1988.
system_clock::time_point seoul(year_month_day day, hours hour, minutes minute) {
    // The wall time is read as if it were UTC and then moved back nine hours: 00:05 on 5 March
    // becomes 15:05 UTC on 4 March.
    return sys_days(day) + hour + minute - hours(9);
}

std::unique_ptr<icu::Calendar> seoulCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the time zone pointer, so nothing here deletes it.
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createTimeZone("Asia/Seoul"),
                                                             icu::Locale("ko", "KR"), status);
    // ICU reports failure through the status instead of throwing.
    EXPECT_TRUE(U_SUCCESS(status));
    return calendar;
}

HistoryEntry entry(std::string transcript, std::optional<std::string> summary = std::nullopt,
                   std::optional<std::string> heard = std::nullopt) {
    HistoryEntry made;
    made.transcript = std::move(transcript);
    made.summary = std::move(summary);
    made.heard = std::move(heard);
    return made;
}

TEST(HistoryTexts, MetaLineJoinsTimeDurationAndModel) {
    // 23:59 on the day before is under 19 hours earlier, yet must read as yesterday: calendar days
    // count, not elapsed hours.
    const auto now = seoul(2025y / March / 7d, 18h, 30min);
    const auto calendar = seoulCalendar();
    struct Case {
        system_clock::time_point date;
        double seconds;
        std::optional<std::string> modelName;
        std::string expected;
    };
    // Parts of a second are dropped, so 12.6 gives 12 and 59.9 gives 59, but 0.4 is raised to 1.
    // Exactly 120 seconds shows minutes alone, and a missing model takes its separator with it.
    const Case cases[] = {
        {seoul(2025y / March / 7d, 15h, 7min), 12.6, "Sonnet 5.5", "오후 3:07 · 12초 · Sonnet 5.5"},
        {seoul(2025y / March / 7d, 9h, 5min), 65, std::nullopt, "오전 9:05 · 1분 5초"},
        {seoul(2025y / March / 6d, 23h, 59min), 0.4, "GPT-6 Luna", "어제 오후 11:59 · 1초 · GPT-6 Luna"},
        {seoul(2025y / March / 5d, 0h, 5min), 120, "Haiku 5.5", "3월 5일 오전 12:05 · 2분 · Haiku 5.5"},
        {seoul(2025y / February / 28d, 12h, 0min), 59.9, std::nullopt, "2월 28일 오후 12:00 · 59초"},
    };
    for (const Case& c : cases) {
        HistoryEntry said = entry("받아쓴 글");
        said.date = c.date;
        said.seconds = c.seconds;
        said.modelName = c.modelName;
        EXPECT_EQ(HistoryTexts::metaLine(said, now, *calendar), c.expected);
    }
}

TEST(HistoryTexts, WhatACardShowsOfAnEntry) {
    struct Case {
        HistoryEntry entry;
        std::string mainText;
        bool hasDisclosure;
        std::string heardLine;
    };
    // The summary wins over the transcript as main text. There is a disclosure as soon as either a
    // summary or a heard text is present, but only a heard text yields the last line.
    const Case cases[] = {
        {entry("회의는 3시"), "회의는 3시", false, ""},
        {entry("클로드 물어봐", "Claude에게 물어보세요."), "Claude에게 물어보세요.", true, ""},
        {entry("Claude 물어봐", std::nullopt, "클로드 물어봐"), "Claude 물어봐", true,
         "낱말 사전으로 고치기 전: 클로드 물어봐"},
        {entry("Claude 물어봐", "Claude에게 물어보세요.", "클로드 물어봐"), "Claude에게 물어보세요.", true,
         "낱말 사전으로 고치기 전: 클로드 물어봐"},
        // A polished text that came back empty is still the polished text.
        {entry("음", ""), "", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryTexts::mainText(c.entry), c.mainText);
        EXPECT_EQ(HistoryTexts::hasDisclosure(c.entry), c.hasDisclosure) << c.entry.transcript;
        EXPECT_EQ(HistoryTexts::heardLine(c.entry), c.heardLine);
    }
}

TEST(HistoryTexts, ACopyButtonReadsCopiedOnlyForTheTextJustCopied) {
    struct Case {
        std::string_view idle;
        std::optional<std::string> copied;
        std::string_view text;
        std::string_view expected;
    };
    // The whole text has to match, so a copied prefix leaves the idle title in place. An empty
    // copied text is still a copy and matches an empty text, unlike nullopt.
    const Case cases[] = {
        {HistoryTexts::copyTitle, std::nullopt, "다듬은 글", "복사"},
        {HistoryTexts::copyTitle, "다듬은 글", "다듬은 글", "복사됨"},
        {HistoryTexts::copyTitle, "말한 그대로", "다듬은 글", "복사"},
        {HistoryTexts::copyTitle, "다듬은", "다듬은 글", "복사"},
        {HistoryTexts::copyTitle, "", "", "복사됨"},
        {HistoryTexts::copyTranscriptTitle, std::nullopt, "말한 그대로", "말한 그대로 복사"},
        {HistoryTexts::copyTranscriptTitle, "다듬은 글", "말한 그대로", "말한 그대로 복사"},
        {HistoryTexts::copyTranscriptTitle, "말한 그대로", "말한 그대로", "복사됨"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryTexts::copyLabel(c.idle, c.copied, c.text), c.expected)
            << c.idle << " / " << c.copied.value_or("(none)") << " / " << c.text;
    }
}

TEST(HistoryTexts, PlaceholderSaysWhyNothingIsListed) {
    const Placeholder nothingSaid{"아직 말한 것이 없어요", "waveform", "말하기 키를 누르고 말해 보세요."};
    const Placeholder nothingFound{"찾는 것이 없어요", "magnifyingglass", "다른 말로 찾아 보세요."};
    struct Case {
        std::size_t entries;
        std::size_t results;
        std::optional<Placeholder> expected;
    };
    // The entry count tells the two empty lists apart: no entries at all, or five entries of which
    // the search matched none. One result is enough to remove the placeholder.
    const Case cases[] = {
        {0, 0, nothingSaid},
        {5, 0, nothingFound},
        {5, 1, std::nullopt},
        {5, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryTexts::placeholder(c.entries, c.results, OperatingSystem::linuxDesktop), c.expected)
            << c.entries << "/" << c.results;
    }
    // The Mac's key is always fn.
    EXPECT_EQ(HistoryTexts::placeholder(0, 0, OperatingSystem::macOS),
              (Placeholder{"아직 말한 것이 없어요", "waveform", "fn을 누르고 말해 보세요."}));
}

// The boundary lies between three and four entries; exactly three still needs no link.
TEST(HistoryTexts, TheHomeLinksToTheHistoryWhenItHoldsMoreThanItShows) {
    EXPECT_FALSE(HistoryTexts::showsAllLink(0));
    EXPECT_FALSE(HistoryTexts::showsAllLink(3));
    EXPECT_TRUE(HistoryTexts::showsAllLink(4));
}

} // namespace
} // namespace wordlark
