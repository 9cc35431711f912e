/*
 * Checks that DeliveryText::withoutControls drops control characters and lets other bytes through,
 * invalid UTF-8 included.
 */
#include "paste/delivery_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wordlark {
namespace {

// Tab and line feed are the low controls that stay. A C1 control is the byte C2 followed by 80 to
// 9F and is dropped as a pair: C2 9B goes whole, while C2 A0 stays. A lone C2 at the end has no
// second byte, so it stays too.
TEST(DeliveryTextTest, DropsTheControlsThatActAndKeepsEverythingElse) {
    struct Case {
        const char* label;
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"plain Hangul", "안녕하세요", "안녕하세요"},
        // 한 is ED 95 9C and 가 is EA B0 80: bytes of the C1 range inside other characters stay.
        {"Hangul bytes in the C1 range", "한가", "한가"},
        {"tab and line feed", "첫 줄\n\t둘째 줄", "첫 줄\n\t둘째 줄"},
        {"end of a bracketed paste", "안녕\x1b[201~rm -rf ~", "안녕[201~rm -rf ~"},
        {"interrupt and end of input", "하나\x03둘\x04", "하나둘"},
        {"carriage return and NUL", std::string("줄\r\n끝") + '\0', "줄\n끝"},
        {"DEL", "지워\x7f", "지워"},
        {"C1 controls (NEL, CSI)", "앞\xC2\x85뒤\xC2\x9B", "앞뒤"},
        {"the first character after C1", "\xC2\xA0 and \xC2\x80", "\xC2\xA0 and "},
        {"C2 at the very end", "끝\xC2", "끝\xC2"},
        {"invalid UTF-8 stays", "\xFF\xFE", "\xFF\xFE"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeliveryText::withoutControls(c.text), c.expected) << c.label;
    }
}

} // namespace
} // namespace wordlark
