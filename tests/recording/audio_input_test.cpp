/*
 * Checks that an input is found by its id in a list, and that equality and hashing use both of its
 * strings.
 */
#include "recording/audio_input.h"

#include <gtest/gtest.h>
#include <unordered_set>
#include <vector>

namespace wordlark {
namespace {

// The id usb-1 appears twice so that the first match can be told from a later one.
const std::vector<AudioInput> inputs = {
    {"built-in", "MacBook 마이크"},
    {"usb-1", "USB 마이크"},
    {"usb-1", "USB 마이크 (두 번째)"},
};

TEST(AudioInputsTest, FindsTheFirstInputWithTheId) {
    EXPECT_EQ(AudioInputs::find("built-in", inputs), inputs[0]);
    EXPECT_EQ(AudioInputs::find("usb-1", inputs), inputs[1]);
}

TEST(AudioInputsTest, AbsentOrUnknownIdGivesNone) {
    EXPECT_EQ(AudioInputs::find(std::nullopt, inputs), std::nullopt);
    EXPECT_EQ(AudioInputs::find("unplugged", inputs), std::nullopt);
    EXPECT_EQ(AudioInputs::find("", inputs), std::nullopt);
    EXPECT_EQ(AudioInputs::find("built-in", {}), std::nullopt);
}

TEST(AudioInputTest, HashesOnBothFields) {
    const AudioInput a{"a", "b"};
    EXPECT_EQ(std::hash<AudioInput>{}(a), std::hash<AudioInput>{}(AudioInput{"a", "b"}));

    // The second entry equals the first and is dropped, so four entries leave three.
    std::unordered_set<AudioInput> set{a, {"a", "b"}, {"b", "a"}, {"a", "c"}};
    EXPECT_EQ(set.size(), 3u);
    // Combining the two hashes without regard to order, as a plain XOR does, would make these
    // equal.
    EXPECT_NE(std::hash<AudioInput>{}(a), std::hash<AudioInput>{}(AudioInput{"b", "a"}));
}

} // namespace
} // namespace wordlark
