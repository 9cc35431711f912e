/*
 * Covers the rules for editing the vocabulary and for correcting text with it. The operations take
 * a list of entries and give back a result, so tests chain them by passing one call's list to the
 * next. The built-in defaults serve as a realistic list, and small hand-made lists isolate one
 * rule at a time. Most rules sit in tables whose rows are traced by their input, so a failure
 * names its row.
 */
#include "vocabulary/vocabulary.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Entries = std::vector<VocabularyEntry>;

// Unwraps an add that should succeed. A refusal is recorded as a failure and the given list is
// returned, so the variant is never read as the wrong type.
Entries added(std::string_view term, std::string_view heardAs, const Entries& entries) {
    auto result = Vocabulary::add(term, heardAs, entries);
    EXPECT_TRUE(std::holds_alternative<Entries>(result));
    return std::holds_alternative<Entries>(result) ? std::get<Entries>(result) : entries;
}

TEST(VocabularyDefaults, HoldTheBuiltInListAndParticles) {
    const auto& defaults = Vocabulary::defaults();
    // The size and the chosen positions fix the order as well as the content. Changing the
    // built-in list also means changing the 47 and 48 expected by later tests.
    ASSERT_EQ(defaults.size(), 47u);
    EXPECT_EQ(defaults.front(), (VocabularyEntry{"Claude Code", {"클로드 코드"}}));
    EXPECT_EQ(defaults[22], (VocabularyEntry{"리팩터링", {"리.펙터링", "리펙터링", "리팩토링", "리펙토링"}}));
    EXPECT_EQ(defaults[32], (VocabularyEntry{"Next.js", {"넥스트제이에스", "넥스트 JS", "next js"}}));
    EXPECT_EQ(defaults.back(), (VocabularyEntry{"마크다운", {"마크 다운"}}));
    EXPECT_EQ(Vocabulary::particles.front(), "입니다");
    EXPECT_EQ(Vocabulary::particles.back(), "면");
}

TEST(VocabularyAdd, RefusesInOrderOfTheChecks) {
    struct Case {
        std::string term;
        std::string heardAs;
        VocabularyRejection rejection;
    };
    // Some rows break two rules to show which check comes first. Blank space with a line break is
    // blank, not unusable, because trimming precedes the character check. "a,b" heard as "클로드" is
    // unusable although that form already belongs to Claude. A term equal to another term,
    // ignoring case, is a duplicate; a term equal to another entry's form is a clash.
    const Case cases[] = {
        {"   ", "", VocabularyRejection::blank},
        {" \n\t", "x", VocabularyRejection::blank},
        {"a,b", "", VocabularyRejection::unusable},
        {"a<b", "", VocabularyRejection::unusable},
        {"a>b", "", VocabularyRejection::unusable},
        {"줄\n바꿈", "", VocabularyRejection::unusable},
        {"claude", "", VocabularyRejection::duplicate},
        {" CLAUDE CODE ", "", VocabularyRejection::duplicate},
        {"클로드", "", VocabularyRejection::clash},
        {"새 말", "깃허브", VocabularyRejection::clash},
        {"새 말", "sonnet", VocabularyRejection::clash},
        {"a,b", "클로드", VocabularyRejection::unusable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term + " / " + c.heardAs);
        const auto result = Vocabulary::add(c.term, c.heardAs, Vocabulary::defaults());
        ASSERT_TRUE(std::holds_alternative<VocabularyRejection>(result));
        EXPECT_EQ(std::get<VocabularyRejection>(result), c.rejection);
    }
}

TEST(VocabularyAdd, PutsTheTrimmedEntryFirstWithCleanedForms) {
    // The forms are split at commas and trimmed, giving 하나, empty, 둘, 하나, 셋, empty. The empty ones
    // go, and so does 셋 because it equals the term. The repeated 하나 stays, which leaves three
    // forms.
    const Entries result = added(" 셋 ", " 하나 ,, 둘,하나, 셋 ,", Vocabulary::defaults());
    ASSERT_EQ(result.size(), 48u);
    EXPECT_EQ(result.front(), (VocabularyEntry{"셋", {"하나", "둘", "하나"}}));
    EXPECT_EQ(result[1], Vocabulary::defaults().front());
    // "RUST" is dropped because the comparison with the term ignores case.
    EXPECT_EQ(added("Rust", "러스트, RUST", {}).front(), (VocabularyEntry{"Rust", {"러스트"}}));
    // Angle brackets are only refused in the term.
    EXPECT_EQ(added("비교", "<>", {}).front(), (VocabularyEntry{"비교", {"<>"}}));
}

TEST(VocabularyRemove, ComparesTermsExactly) {
    const Entries entries = {{"Claude", {"클로드"}}, {"Claude", {}}, {"Opus", {}}};
    // Removal respects case, unlike the duplicate check in add, so "claude" removes nothing. The
    // exact term removes both entries that carry it, not just the first.
    EXPECT_EQ(Vocabulary::remove("claude", entries), entries);
    EXPECT_EQ(Vocabulary::remove("Claude", entries), (Entries{{"Opus", {}}}));
}

TEST(VocabularyRestoreDefaults, MergesWithoutTouchingUserEntries) {
    EXPECT_EQ(Vocabulary::restoreDefaults({}), Vocabulary::defaults());

    Entries withoutGitHub = Vocabulary::remove("GitHub", Vocabulary::defaults());
    Entries restored = Vocabulary::restoreDefaults(withoutGitHub);
    ASSERT_EQ(restored.size(), 47u);
    // A missing default is appended at the end and does not return to its old place, so the order
    // of the remaining entries is left alone.
    EXPECT_EQ(restored.back(), (VocabularyEntry{"GitHub", {"깃 허브", "깃허브", "기타부", "기터브"}}));

    // The user's own entry took GPT's form: GPT comes back at the end without it.
    Entries stolen = added("지피티 모델", "지피티", Vocabulary::remove("GPT", Vocabulary::defaults()));
    // GPT had to be removed before the user's entry was added, since its form would otherwise have
    // been refused as a clash. Restoring keeps to the same rule that a form belongs to one entry.
    restored = Vocabulary::restoreDefaults(stolen);
    EXPECT_EQ(restored.front(), (VocabularyEntry{"지피티 모델", {"지피티"}}));
    EXPECT_EQ(restored.back(), (VocabularyEntry{"GPT", {}}));

    // A user entry matching a default ignoring case gets the missing forms appended, its own kept.
    restored = Vocabulary::restoreDefaults({{"haiku", {"하이꾸", "하이쿠"}}});
    EXPECT_EQ(restored.front(), (VocabularyEntry{"haiku", {"하이꾸", "하이쿠", "하이 쿠", "하이코"}}));
    // The total is still 47, so the user's "haiku" stands in for the default and no second entry
    // is added.
    EXPECT_EQ(restored.size(), 47u);
}

TEST(VocabularyCorrect, ReplacesFormsThatStandAsWords) {
    // The row that uses this string expects "Claude가", so a match must not depend on the text
    // using the same composed syllables as the stored form.
    const std::string decomposedClaude =
        "\xE1\x84\x8F\xE1\x85\xB3\xE1\x86\xAF\xE1\x84\x85\xE1\x85\xA9\xE1\x84\x83\xE1\x85\xB3";
    struct Case {
        std::string text;
        std::string expected;
    };
    // A match is limited on both sides. "한클로드" stays because a letter comes before the form, and
    // "클로드는요" because its tail is not accepted, while "에서는" and a digit are. The tail is copied
    // unchanged, so "이라고는" is not adapted to the new word. Case is ignored for forms, as "Next JS"
    // shows, but a term already in the text keeps its own case, as "HAIKU" does.
    const Case cases[] = {
        {"클로드 코드가 좋다", "Claude Code가 좋다"},
        {"한클로드", "한클로드"},
        {"(클로드)", "(Claude)"},
        {"Next JS 앱", "Next.js 앱"},
        {"넥스트 js로", "Next.js로"},
        {"하이 쿠와 하이쿠", "Haiku와 Haiku"},
        {"HAIKU", "HAIKU"},
        {"claude", "claude"},
        {"클로드에서는", "Claude에서는"},
        {"클로드는요", "클로드는요"},
        {"클로드3", "Claude3"},
        {"클로드가가가가", "클로드가가가가"},
        {"클로드이라고는", "Claude이라고는"},
        {decomposedClaude + "가", "Claude가"},
        {"리.펙터링 했다", "리팩터링 했다"},
        {"깃허브,깃 허브", "GitHub,GitHub"},
        {"", ""},
        {"클로드\n클로드", "Claude\nClaude"},
        // A malformed byte is kept as it was and counts as no letter.
        {"a\xFF클로드", "a\xFF"
                        "Claude"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Vocabulary::correct(c.text, Vocabulary::defaults()), c.expected);
    }
}

TEST(VocabularyCorrect, BreaksTiesAndNeverRescansOutput) {
    struct Case {
        Entries entries;
        std::string text;
        std::string expected;
    };
    // In "가나다라" both forms fail, the longer on the tail "라" and the shorter on "다라", so the text
    // stays. "a b" becomes "b c" and not "c c", because the b just written is output and only the
    // original b is looked up. An empty form would match at every position, so it has to be
    // ignored.
    const Case cases[] = {
        {{}, "클로드", "클로드"},
        {{{"프롬프트", {}}}, "프롬프트", "프롬프트"},
        // Equal lengths: the earlier entry wins.
        {{{"첫째", {"하나"}}, {"둘째", {"하나"}}}, "하나", "첫째"},
        // A longer form wins even from a later entry.
        {{{"짧게", {"가나"}}, {"길게", {"가나다"}}}, "가나다", "길게"},
        // A longer form whose tail is not acceptable gives way to a shorter one.
        {{{"긴말", {"가나다"}}, {"짧은말", {"가나"}}}, "가나다라", "가나다라"},
        {{{"긴말", {"가나다"}}, {"짧은말", {"가나"}}}, "가나다 가나는", "긴말 짧은말는"},
        // Replaced text is not searched again.
        {{{"하나 하나", {"하나"}}}, "하나", "하나 하나"},
        {{{"b", {"a"}}, {"c", {"b"}}}, "a b", "b c"},
        {{{"X", {""}}}, "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Vocabulary::correct(c.text, c.entries), c.expected);
    }
}

TEST(VocabularyContextTerms, TakesTheFirstThreeHundredTerms) {
    EXPECT_TRUE(Vocabulary::contextTerms({}).empty());
    Entries many;
    // 301 terms is one more than the limit, so exactly term300 is left out and the last one
    // returned is term299.
    for (int i = 0; i < 301; ++i) {
        many.push_back({"term" + std::to_string(i), {}});
    }
    const auto terms = Vocabulary::contextTerms(many);
    ASSERT_EQ(terms.size(), 300u);
    EXPECT_EQ(terms.front(), "term0");
    EXPECT_EQ(terms.back(), "term299");
}

} // namespace
} // namespace wordlark
