#include "app/vocabulary/vocabulary_texts.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

TEST(VocabularyTexts, HeardAsLine) {
    EXPECT_EQ(VocabularyTexts::heardAsLine({"Haiku", {"하이코", "하이쿠"}}), "하이코, 하이쿠");
    EXPECT_EQ(VocabularyTexts::heardAsLine({"Claude", {"클로드"}}), "클로드");
    EXPECT_EQ(VocabularyTexts::heardAsLine({"토큰", {}}), "—");
}

TEST(VocabularyTexts, CountLineIsTheNumberInPlainDigits) {
    EXPECT_EQ(VocabularyTexts::countLine(0), "0개");
    EXPECT_EQ(VocabularyTexts::countLine(47), "47개");
    EXPECT_EQ(VocabularyTexts::countLine(1234), "1234개");
}

} // namespace
} // namespace wordlark
