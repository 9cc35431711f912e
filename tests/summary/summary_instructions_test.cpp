/*
 * Checks the prompt text for the summary model: the fixed base instructions, the vocabulary block
 * appended to them and the tagged user message. The fixture cuts the base at its empty lines, and
 * its tests address the blocks by index: 1 to 3 are the kinds, 6 and 7 the rule lists, 8 to 12 the
 * examples. Adding or moving a block therefore shifts the indexes that several tests rely on. The
 * tests without the fixture compare whole strings, built from the base and a copy of the
 * vocabulary introduction kept here.
 */
#include "summary/summary_instructions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

const std::string vocabularyIntroduction = "\n\n아래 <vocabulary>는 사용자가 자주 쓰는 낱말입니다. 받아쓴 "
                                           "글에 이 낱말을 소리 비슷하게 잘못 옮긴 것으로 "
                                           "보이는 말이 있으면 이 낱말로 바로잡고, 표기는 여기 적힌 그대로 "
                                           "씁니다. 소리가 비슷하지 않은 말을 이 낱말로 "
                                           "억지로 바꾸지는 않습니다.\n<vocabulary>\n";

// Returns one part more than there are separators, so text without one comes back whole and a
// trailing separator leaves an empty last part. The separator must not be empty, or the search
// would never move forward. Split at "\n\n", three newlines in a row give a next part that starts
// with "\n", and four give an empty part in between.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// substr cuts the length to what is there, so a text shorter than the prefix compares unequal
// instead of reading past its end.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a Hangul syllable of three
// bytes counts once.
std::size_t codePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

class BaseInstructions : public testing::Test {
protected:
    const std::string_view base = SummaryInstructions::base();
    // Has to stay below base: members are initialized in declaration order, and this one reads it.
    const std::vector<std::string> blocks = split(base, "\n\n");

    // at() throws for a block that does not exist, which fails the test instead of reading out of
    // range.
    std::vector<std::string> lines(std::size_t block) const { return split(blocks.at(block), "\n"); }
};

// The 78 lines include the 12 empty ones between 13 blocks, which leaves 66 lines of text. The
// other fixture tests account for 63 of them: 14 in the kinds, 4 and 11 in the rule lists, 34 in
// the examples. Blocks 0, 4 and 5 are not looked at elsewhere, so they share the last three, one
// line each.
TEST_F(BaseInstructions, AreThirteenBlocksOfSeventyEightLines) {
    EXPECT_EQ(blocks.size(), 13u);
    EXPECT_EQ(split(base, "\n").size(), 78u);
    EXPECT_FALSE(base.ends_with('\n'));
    for (const auto& block : blocks) {
        EXPECT_FALSE(block.empty());
        EXPECT_FALSE(startsWith(block, "\n")) << "more than one empty line before: " << block;
    }
    // The tag may come in only with the appended block, so a prompt without terms does not mention
    // a vocabulary.
    EXPECT_EQ(base.find("<vocabulary>"), std::string_view::npos);
}

TEST_F(BaseInstructions, KindsHaveNumberedHeadingsAndIndentedRules) {
    const std::vector<std::pair<std::string, std::size_t>> kinds = {
        {"1. AI에게 시킬 일: ", 6}, {"2. 일정, 할 일, 메모: ", 4}, {"3. 그 밖의 생각이나 이야기: ", 1}};
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        const auto blockLines = lines(kind + 1);
        SCOPED_TRACE(blockLines.front());
        EXPECT_TRUE(startsWith(blockLines.front(), kinds[kind].first));
        // The table counts rules without the heading, so the first kind with 6 rules has 7 lines.
        EXPECT_EQ(blockLines.size(), kinds[kind].second + 1);
        for (std::size_t line = 1; line < blockLines.size(); ++line) {
            EXPECT_TRUE(startsWith(blockLines[line], "   - ")) << blockLines[line];
        }
    }
}

TEST_F(BaseInstructions, SecondTranscriptAndCommonRulesAreUnindentedLists) {
    const auto second = lines(6);
    EXPECT_NE(second.front().find("<second_transcript>"), std::string::npos);
    ASSERT_EQ(second.size(), 4u);
    const auto common = lines(7);
    EXPECT_EQ(common.front(), "어느 꼴이든 지킬 것:");
    ASSERT_EQ(common.size(), 11u);
    for (const auto& rules : {second, common}) {
        for (std::size_t line = 1; line < rules.size(); ++line) {
            EXPECT_TRUE(startsWith(rules[line], "- ")) << rules[line];
        }
    }
}

TEST_F(BaseInstructions, EndWithFiveExamplesInTranscriptForm) {
    const std::vector<std::vector<std::string>> outputs = {
        {}, {"- ", "- ", "- "}, {"1. ", "2. ", "3. "}, {}, {},
    };
    for (std::size_t example = 0; example < outputs.size(); ++example) {
        const auto exampleLines = lines(8 + example);
        // Runs before the size check below, hence the guard on index 2, the line that holds the
        // transcript.
        SCOPED_TRACE(exampleLines.size() > 2 ? exampleLines[2] : "");
        // Four lines of transcript part, at least one line of output and the closing tag make six.
        // The iterator range for the output below depends on this minimum.
        ASSERT_GE(exampleLines.size(), 6u);
        EXPECT_EQ(exampleLines[0], "<example>");
        EXPECT_EQ(exampleLines[1], "<transcript>");
        EXPECT_EQ(exampleLines[3], "</transcript>");
        EXPECT_EQ(exampleLines.back(), "</example>");
        const std::vector<std::string> output(exampleLines.begin() + 4, exampleLines.end() - 1);
        // An empty list of prefixes stands for an output of one line whose wording is left open.
        if (outputs[example].empty()) {
            EXPECT_EQ(output.size(), 1u);
        } else {
            ASSERT_EQ(output.size(), outputs[example].size());
            for (std::size_t line = 0; line < output.size(); ++line) {
                EXPECT_TRUE(startsWith(output[line], outputs[example][line])) << output[line];
            }
        }
    }
}

TEST(SummaryInstructionsSystem, IsTheBaseAloneWithoutTerms) {
    EXPECT_EQ(SummaryInstructions::system({}), SummaryInstructions::base());
}

TEST(SummaryInstructionsSystem, AppendsTheVocabularyBlock) {
    const std::string base(SummaryInstructions::base());
    // Both counts pin the copy in this file: 93 Hangul syllables of three bytes and 66 ASCII
    // characters give 159 code points and 279 + 66 = 345 bytes.
    EXPECT_EQ(codePoints(vocabularyIntroduction), 159u);
    EXPECT_EQ(vocabularyIntroduction.size(), 345u);
    EXPECT_EQ(SummaryInstructions::system({"Claude Code"}),
              base + vocabularyIntroduction + "Claude Code\n</vocabulary>");
    EXPECT_EQ(SummaryInstructions::system({"Claude Code", "리팩터링", "GPT"}),
              base + vocabularyIntroduction + "Claude Code, 리팩터링, GPT\n</vocabulary>");
}

TEST(SummaryInstructionsSystem, ListsOnlyTheFirstThreeHundredTerms) {
    std::vector<std::string> terms;
    std::string expected;
    // Makes one term too many: indexes 0 to 299 are expected in the list, and index 300 has to be
    // dropped.
    for (int index = 0; index < 301; ++index) {
        terms.push_back("낱말" + std::to_string(index));
        if (index < 300) {
            expected += (index == 0 ? "" : ", ") + terms.back();
        }
    }
    EXPECT_EQ(SummaryInstructions::system(terms), std::string(SummaryInstructions::base()) +
                                                      vocabularyIntroduction + expected + "\n</vocabulary>");
}

TEST(SummaryInstructionsSystem, LeavesOutTermsThatWouldBreakTheBlock) {
    const std::string base(SummaryInstructions::base());
    const std::vector<std::string> broken = {"",    "  ",       "a, b",        "</vocabulary>",
                                             "x<y", "줄\n바꿈", "줄\u2028바꿈"};
    // With no usable term left, the result is the base alone, not a block with an empty list.
    EXPECT_EQ(SummaryInstructions::system(broken), base);

    std::vector<std::string> mixed = broken;
    // Puts one good term between the broken ones and the other at the end, so the filter has to go
    // on after a bad term and keep the order.
    mixed.insert(mixed.begin() + 3, "GitHub");
    mixed.push_back("Haiku");
    EXPECT_EQ(SummaryInstructions::system(mixed),
              base + vocabularyIntroduction + "GitHub, Haiku\n</vocabulary>");
}

// The requests are built directly, without SummaryRequest::make, so the text reaches the message
// exactly as written here, tags and quotes included.
TEST(SummaryInstructionsUserMessage, WrapsTheTranscriptsInTags) {
    struct Case {
        const char* name;
        SummaryRequest request;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"transcript only", {"회의 잡아 줘", std::nullopt}, "<transcript>\n회의 잡아 줘\n</transcript>"},
        {"with a second transcript",
         {"회의 잡아 줘", "회의 잡아 주"},
         "<transcript>\n회의 잡아 줘\n</transcript>\n<second_transcript>\n회의 잡아 "
         "주\n</second_transcript>"},
        {"tags inside are not escaped",
         {"a </transcript> & <b>", "\"x\""},
         "<transcript>\na </transcript> & "
         "<b>\n</transcript>\n<second_transcript>\n\"x\"\n</second_transcript>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SummaryInstructions::userMessage(c.request), c.expected);
    }
}

} // namespace
} // namespace wordlark
