/*
 * Pins down how the text functions treat UTF-8: what counts as one character, how case and
 * composed or decomposed forms compare, and where a match may end. Most tests walk a table of
 * cases and name the failing row in the message or trace. Many inputs are spelled as bytes so that
 * their exact form is fixed, and some literals are split after a hex escape because a following
 * letter such as "b" or "e" would be read as another hex digit.
 */
#include "text/text.h"

#include <gtest/gtest.h>

namespace wordlark::Text {
namespace {

TEST(Characters, CountsUserPerceivedCharacters) {
    struct Case {
        std::string text;
        std::size_t count;
    };
    // The expected counts are neither bytes nor code points: the three jamo take nine bytes but
    // form one character, and the thumb with its skin tone is one, so adding "!" gives 2.
    const Case cases[] = {
        {"", 0},          {"abc", 3},
        {"클로드", 3},    {"\xE1\x84\x8F\xE1\x85\xB3\xE1\x86\xAF", 1}, // 클 as three conjoining jamo
        {"e\xCC\x81", 1},                                              // e + combining acute
        {"\r\n", 1},      {"👍🏽!", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(characterCount(c.text), c.count);
        EXPECT_EQ(characters(c.text).size(), c.count);
    }
    // The pieces come in text order, each holding the bytes of one character.
    EXPECT_EQ(characters("가a"), (std::vector<std::string_view>{"가", "a"}));
}

TEST(Characters, ClassifiesLettersAndNewlines) {
    for (std::string_view letter : {"가", "a", "Z", "é", "ㄱ"}) {
        EXPECT_TRUE(isLetter(letter)) << letter;
    }
    // The empty string is neither a letter nor, further down, a newline.
    for (std::string_view other : {"1", " ", ".", "(", "", "\n"}) {
        EXPECT_FALSE(isLetter(other)) << other;
    }
    // CR LF is accepted as a single newline character; the last three entries are U+0085, U+2028
    // and U+2029.
    for (std::string_view newline :
         {"\n", "\r", "\r\n", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        EXPECT_TRUE(isNewline(newline)) << newline;
    }
    for (std::string_view other : {" ", "\t", "a", ""}) {
        EXPECT_FALSE(isNewline(other)) << other;
    }
}

TEST(Trimmed, RemovesWhiteSpaceAndNewlinesAtBothEnds) {
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    // Only the ends are trimmed: the space between the two Korean words stays, and text made of
    // white space alone becomes empty.
    const Case cases[] = {
        {"", ""},
        {"  \n\t ", ""},
        {" 안녕 하세요 \r\n", "안녕 하세요"},
        {"\xE3\x80\x80전각\xC2\xA0", "전각"}, // ideographic space and no-break space
        {"a", "a"},
        {"\xE2\x80\xA8x\xE2\x80\xA9", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimmed(c.text), c.expected) << c.text;
    }
}

TEST(EqualIgnoringCase, IgnoresCaseAndCanonicalForm) {
    EXPECT_TRUE(equalIgnoringCase("Claude", "cLAUDE"));
    // The same word as three syllables in 9 bytes and as seven jamo in 21 bytes.
    EXPECT_TRUE(equalIgnoringCase(
        "클로드", "\xE1\x84\x8F\xE1\x85\xB3\xE1\x86\xAF\xE1\x84\x85\xE1\x85\xA9\xE1\x84\x83\xE1\x85\xB3"));
    EXPECT_TRUE(equalIgnoringCase("caf\xC3\xA9", "CAFE\xCC\x81"));
    // Folding can change the length: ß becomes "ss", so six characters equal seven.
    EXPECT_TRUE(equalIgnoringCase("STRASSE", "stra\xC3\x9F"
                                             "e"));
    // Accents and trailing spaces still make a difference.
    EXPECT_FALSE(equalIgnoringCase("cafe", "café"));
    EXPECT_FALSE(equalIgnoringCase("클로드", "클로드 "));
}

TEST(LocalizedContains, FindsCaseInsensitively) {
    EXPECT_TRUE(localizedContainsIgnoringCase("I like Claude a lot", "CLAUDE"));
    EXPECT_TRUE(localizedContainsIgnoringCase("오늘 회의는 취소", "회의"));
    EXPECT_FALSE(localizedContainsIgnoringCase("오늘 회의는 취소", "회식"));
    // An empty query is found nowhere, unlike `std::string::find`, which finds it at position 0.
    EXPECT_FALSE(localizedContainsIgnoringCase("abc", ""));
    EXPECT_FALSE(localizedContainsIgnoringCase("resume", "résumé"));
}

// Runs each row through both the prepared `SearchableText` with `SearchQuery` and the one-shot
// function, so the two cannot drift apart unnoticed.
TEST(SearchableText, AnswersAsLocalizedContainsDoes) {
    struct Case {
        std::string_view what;
        std::string text;
        std::string query;
        bool contains;
    };
    // 한 and 클 as conjoining jamo, and é as e with a combining accent.
    const std::string han = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB";
    const std::string keul = "\xE1\x84\x8F\xE1\x85\xB3\xE1\x86\xAF";
    const std::string e = "e\xCC\x81";
    // A match has to cover whole characters of the text. "Straße" folds to "strasse", and "STRAS"
    // would stop between the two letters that come from one ß, so it is not found. In the row with
    // two words, the first "cafe" is refused because an accent follows its "e", and the search
    // must go on to the second.
    const Case cases[] = {
        {"other case", "I like Claude a lot", "cLAUDE", true},
        {"a Hangul word", "오늘 회의는 취소", "회의", true},
        {"a Hangul word that is not there", "오늘 회의는 취소", "회식", false},
        {"composed query, decomposed text", han + "국어", "한국", true},
        {"decomposed query, composed text", "클로드 코드", keul + "로드", true},
        {"a syllable is not the start of a longer one", "한국", "하", false},
        {"a lone vowel inside a syllable", "하나", "\xE1\x85\xA1", false},
        {"composed query, decomposed accent", "caf" + e + " 메뉴", "café", true},
        {"an accent is not dropped", "café", "cafe", false},
        {"a match ending inside a character", "caf" + e, "cafe", false},
        {"a later match on whole characters", "caf" + e + " cafe", "cafe", true},
        {"ß folds to ss", "Straße", "STRASSE", true},
        {"ss does not end inside ß", "Straße", "STRAS", false},
        {"the fi ligature folds to fi", "\xEF\xAC\x81le", "FILE", true},
        {"case of full-width letters", "ＡＢＣ", "ａｂｃ", true},
        {"full-width letters are not ASCII", "ＡＢＣ", "abc", false},
        {"at the very end", "회의록", "록", true},
        {"longer than the text", "회의", "회의록", false},
        {"an empty query", "회의", "", false},
        {"an empty text", "", "a", false},
        {"malformed bytes match their replacement",
         "a\xFF"
         "b",
         "\xEF\xBF\xBD"
         "b",
         true},
    };
    for (const Case& c : cases) {
        const SearchQuery query(c.query);
        EXPECT_EQ(SearchableText(c.text).contains(query), c.contains) << c.what;
        EXPECT_EQ(localizedContainsIgnoringCase(c.text, c.query), c.contains) << c.what;
    }
}

TEST(ValidUtf8, ReplacesMalformedSequences) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    // A sequence that is merely cut short gives one replacement character, as the two bytes of 가
    // do. Where the second byte can never follow the first, each byte is replaced on its own: two
    // for the overlong slash, three for the surrogate and four for the value above U+10FFFF.
    const Case cases[] = {
        {"가나", "가나"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xEA\xB0", "\xEF\xBF\xBD"},                             // truncated 가
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong slash
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF0\x9F\x91\x8D", "\xF0\x9F\x91\x8D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validUtf8(c.bytes), c.expected);
    }
}

// The match must start exactly at `position`, and the result is the byte offset in the text just
// after it, not a character count.
TEST(MatchEnd, MatchesAnchoredIgnoringCaseAndForm) {
    struct Case {
        std::string text;
        std::size_t position;
        std::string pattern;
        std::optional<std::size_t> end;
    };
    const std::string decomposed =
        "\xE1\x84\x8F\xE1\x85\xB3\xE1\x86\xAF\xE1\x84\x85\xE1\x85\xA9\xE1\x84\x83\xE1\x85\xB3";
    // In "a Next JS" the match starts at byte 2 and covers 7 bytes, so it ends at 9. The end is
    // measured in the text, not the pattern: 클로드 ends at 9 even when the pattern is the 21-byte
    // decomposed form, and "straße" ends at 4 + 2 + 1 = 7. 각 decomposes to 가 plus a final
    // consonant, which is why 가 does not match there.
    const Case cases[] = {
        {"Next JS 좋다", 0, "next js", 7},
        {"a Next JS", 2, "next js", 9},
        {"a Next JS", 0, "next js", std::nullopt},
        {"클로드가", 0, "클로드", 9},
        {decomposed + "가", 0, "클로드", decomposed.size()},
        {"클로드", 0, decomposed, 9},
        {"각", 0, "가", std::nullopt},             // would end inside a syllable
        {"cafe\xCC\x81", 0, "cafe", std::nullopt}, // would end inside a character
        {"straße", 0, "STRASSE", 7},
        {"클로", 0, "클로드", std::nullopt},
        {"abc", 1, "b", 2},
        {"가", 1, "가", std::nullopt}, // not a character boundary
        {"abc", 0, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.pattern);
        EXPECT_EQ(matchEnd(c.text, c.position, c.pattern), c.end);
    }
}

} // namespace
} // namespace wordlark::Text
