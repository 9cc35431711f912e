#include "app/setup/microphone_check_texts.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using MicrophoneCheckTexts::Entry;

const std::vector<AudioInput> inputs{{"BuiltIn", "내장 마이크"}, {"USB-1", "USB 마이크"}};

TEST(MicrophoneCheckTexts, EntriesStartWithTheSystemsChoiceThenAnUnpluggedChoiceThenTheInputs) {
    const struct {
        const char* label;
        std::vector<AudioInput> inputs;
        std::optional<std::string> defaultName;
        std::optional<std::string> unplugged;
        std::vector<Entry> entries;
    } cases[] = {
        {"with a default input",
         inputs,
         "내장 마이크",
         std::nullopt,
         {{"맥이 고른 마이크 (내장 마이크)", std::nullopt},
          {"내장 마이크", "BuiltIn"},
          {"USB 마이크", "USB-1"}}},
        {"without one",
         inputs,
         std::nullopt,
         std::nullopt,
         {{"맥이 고른 마이크", std::nullopt}, {"내장 마이크", "BuiltIn"}, {"USB 마이크", "USB-1"}}},
        {"with an unplugged choice",
         {inputs[0]},
         "내장 마이크",
         "USB-1",
         {{"맥이 고른 마이크 (내장 마이크)", std::nullopt},
          {"전에 고른 마이크 (지금은 연결 안 됨)", "USB-1"},
          {"내장 마이크", "BuiltIn"}}},
        {"no inputs at all", {}, std::nullopt, std::nullopt, {{"맥이 고른 마이크", std::nullopt}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MicrophoneCheckTexts::entries(c.inputs, c.defaultName, c.unplugged, OperatingSystem::macOS),
                  c.entries)
            << c.label;
    }
}

TEST(MicrophoneCheckTexts, OnLinuxTheSystemChoosesTheMicrophone) {
    EXPECT_EQ(MicrophoneCheckTexts::entries({}, "내장 마이크", std::nullopt, OperatingSystem::linuxDesktop)
                  .front()
                  .label,
              "시스템이 고른 마이크 (내장 마이크)");
    EXPECT_EQ(MicrophoneCheckTexts::caption(false, true, false, OperatingSystem::linuxDesktop),
              "고른 마이크가 연결돼 있지 않아서, 시스템이 고른 마이크로 녹음해요.");
}

TEST(MicrophoneCheckTexts, TheSelectedEntryIsTheOneOfTheChosenInput) {
    const auto unplugged =
        MicrophoneCheckTexts::entries({inputs[0]}, "내장 마이크", "USB-1", OperatingSystem::linuxDesktop);
    const auto plugged =
        MicrophoneCheckTexts::entries(inputs, "내장 마이크", std::nullopt, OperatingSystem::linuxDesktop);
    EXPECT_EQ(MicrophoneCheckTexts::selectedEntry(plugged, std::nullopt), 0u);
    EXPECT_EQ(MicrophoneCheckTexts::selectedEntry(plugged, "USB-1"), 2u);
    EXPECT_EQ(MicrophoneCheckTexts::selectedEntry(unplugged, "USB-1"), 1u);
    EXPECT_EQ(MicrophoneCheckTexts::selectedEntry(plugged, "elsewhere"), 0u);
}

TEST(MicrophoneCheckTexts, TheCaptionPutsAFailureFirstThenAnUnpluggedChoice) {
    const struct {
        bool failed;
        bool unplugged;
        bool listening;
        const char* caption;
    } cases[] = {
        {true, true, true, "이 마이크를 켜지 못했어요. 다른 마이크를 골라 보세요."},
        {true, false, false, "이 마이크를 켜지 못했어요. 다른 마이크를 골라 보세요."},
        {false, true, true, "고른 마이크가 연결돼 있지 않아서, 맥이 고른 마이크로 녹음해요."},
        {false, true, false, "고른 마이크가 연결돼 있지 않아서, 맥이 고른 마이크로 녹음해요."},
        {false, false, true, "말해 보세요. 막대가 움직이면 잘 들리는 거예요."},
        {false, false, false, "누르면 잠깐 마이크를 켜서 소리 크기를 보여 줘요."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MicrophoneCheckTexts::caption(c.failed, c.unplugged, c.listening, OperatingSystem::macOS),
                  c.caption);
    }
    EXPECT_EQ(MicrophoneCheckTexts::listenButtonTitle(true), "그만 듣기");
    EXPECT_EQ(MicrophoneCheckTexts::listenButtonTitle(false), "잘 들리는지 보기");
}

TEST(MicrophoneCheckTexts, TheLevelValueIsTheWholePercent) {
    const struct {
        float level;
        int percent;
        const char* value;
    } cases[] = {
        {0.42f, 42, "42퍼센트"},  {0.0f, 0, "0퍼센트"},
        {0.999f, 99, "99퍼센트"}, {1.0f, 100, "100퍼센트"},
        {0.07f, 7, "7퍼센트"},    {-0.5f, 0, "0퍼센트"},
        {3.0f, 100, "100퍼센트"}, {std::numeric_limits<float>::quiet_NaN(), 0, "0퍼센트"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MicrophoneCheckTexts::levelPercent(c.level), c.percent) << c.level;
        EXPECT_EQ(MicrophoneCheckTexts::levelValue(c.level), c.value) << c.level;
    }
}

} // namespace
} // namespace wordlark
