/*
 * Pins down rules that need no device or file: the command a toggle gives, the status and display
 * for a phase, the window opened at launch, and the form in which elapsed time and levels are
 * shown. Several tests walk a table of inputs with expected results and print the input on
 * failure, so that the failing row can be found. Where more than one condition holds, the tables
 * fix which one wins.
 */
#include "recording/recording_rules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace wordlark {
namespace {

using Phase = RecordingPhase;

TEST(RecordingToggleTest, EachPhaseGivesItsCommand) {
    EXPECT_EQ(RecordingToggle::command(Phase::idle), RecordingCommand::start);
    EXPECT_EQ(RecordingToggle::command(Phase::starting), RecordingCommand::stop);
    EXPECT_EQ(RecordingToggle::command(Phase::recording), RecordingCommand::stop);
    // While finishing, a toggle has nothing to start or stop, so it gives no command.
    EXPECT_EQ(RecordingToggle::command(Phase::finishing), std::nullopt);
}

TEST(RecordingStatusTest, NotReadyWinsOverEveryPhase) {
    for (Phase phase : {Phase::idle, Phase::starting, Phase::recording, Phase::finishing}) {
        EXPECT_EQ(recordingStatus(false, phase), RecordingStatus::notReady);
    }
}

TEST(RecordingStatusTest, ReadyFollowsThePhase) {
    EXPECT_EQ(recordingStatus(true, Phase::idle), RecordingStatus::ready);
    // Starting still counts as ready, although the toggle already gives stop in this phase.
    EXPECT_EQ(recordingStatus(true, Phase::starting), RecordingStatus::ready);
    EXPECT_EQ(recordingStatus(true, Phase::recording), RecordingStatus::recording);
    EXPECT_EQ(recordingStatus(true, Phase::finishing), RecordingStatus::finishing);
}

TEST(RecordingDisplayTest, RunningWorkWinsOverAWaitingResult) {
    struct Case {
        Phase phase;
        bool hasResult;
        RecordingDisplay display;
    };
    // Each phase appears with and without a result. A waiting result shows only while idle or
    // starting; recording and finishing cover it.
    const Case cases[] = {
        {Phase::idle, false, RecordingDisplay::hidden},
        {Phase::idle, true, RecordingDisplay::result},
        {Phase::starting, false, RecordingDisplay::hidden},
        {Phase::starting, true, RecordingDisplay::result},
        {Phase::recording, false, RecordingDisplay::recording},
        {Phase::recording, true, RecordingDisplay::recording},
        {Phase::finishing, false, RecordingDisplay::finishing},
        {Phase::finishing, true, RecordingDisplay::finishing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordingDisplay(c.phase, c.hasResult), c.display)
            << "phase " << static_cast<int>(c.phase) << " hasResult " << c.hasResult;
    }
}

TEST(LaunchWindowTest, FirstMatchingRuleWins) {
    struct Case {
        bool loginItem;
        bool ready;
        bool needsOnboarding;
        LaunchWindow window;
    };
    // A login item opens nothing, even when onboarding is needed (first row). Next, onboarding
    // wins over ready (third row). Settings is left for a program that is not ready but needs no
    // onboarding.
    const Case cases[] = {
        {true, false, true, LaunchWindow::none},       {true, true, false, LaunchWindow::none},
        {false, true, true, LaunchWindow::onboarding}, {false, false, true, LaunchWindow::onboarding},
        {false, true, false, LaunchWindow::home},      {false, false, false, LaunchWindow::settings},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(launchWindow(c.loginItem, c.ready, c.needsOnboarding), c.window)
            << "loginItem " << c.loginItem << " ready " << c.ready << " needsOnboarding "
            << c.needsOnboarding;
    }
}

TEST(ElapsedLabelTest, WritesMinutesAndTwoDigitSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Seconds are cut off, not rounded, so 59.999 stays 0:59. Minutes do not carry into hours:
    // 3725 is 62 * 60 + 5 and gives 62:05. Negative times count as zero.
    const Case cases[] = {
        {0, "0:00"},     {0.999, "0:00"}, {9.99, "0:09"},  {10, "0:10"},   {59.999, "0:59"}, {60, "1:00"},
        {125.4, "2:05"}, {600, "10:00"},  {3725, "62:05"}, {-0.5, "0:00"}, {-3725, "0:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElapsedLabel::text(c.seconds), c.text) << c.seconds;
    }
}

TEST(ElapsedLabelTest, NonFiniteAndHugeInputsHaveADefinedText) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so such inputs
    // must be settled before any conversion.
    EXPECT_EQ(ElapsedLabel::text(std::numeric_limits<double>::quiet_NaN()), "0:00");
    EXPECT_EQ(ElapsedLabel::text(-infinity), "0:00");
    // Clamped to 2^31 - 1 seconds.
    EXPECT_EQ(ElapsedLabel::text(infinity), "35791394:07");
    // 35791394 minutes take up 2147483640 of the 2147483647 seconds, which leaves 7.
    EXPECT_EQ(ElapsedLabel::text(1e300), "35791394:07");
}

TEST(LevelMeterTest, MapsAmplitudeLinearlyInDecibels) {
    struct Case {
        float rms;
        float level;
    };
    // The level is (dB + 60) / 60, held between 0 and 1: -30 dBFS gives 30 / 60 = 0.5. Zero,
    // negative and NaN inputs have no usable logarithm and give 0.
    const Case cases[] = {
        {0.001f, 0.0f},       // -60 dBFS
        {0.0001f, 0.0f},      // below the floor
        {0.1f, 2.0f / 3.0f},  // -20 dBFS
        {0.031622777f, 0.5f}, // -30 dBFS
        {1.0f, 1.0f},         // full scale
        {2.0f, 1.0f},         // above full scale
        {0.0f, 0.0f},
        {-0.5f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {std::numeric_limits<float>::denorm_min(), 0.0f},
    };
    for (const Case& c : cases) {
        const float level = LevelMeter::level(c.rms);
        EXPECT_NEAR(level, c.level, 1e-5f) << c.rms;
        EXPECT_TRUE(level >= 0.0f && level <= 1.0f) << c.rms;
    }
}

TEST(LevelMeterTest, FullScaleAndAboveAreExactlyOne) {
    // Compared exactly, because rounding in the logarithm must not leave full scale just below or
    // above 1.
    EXPECT_EQ(LevelMeter::level(1.0f), 1.0f);
    EXPECT_EQ(LevelMeter::level(2.0f), 1.0f);
}

TEST(LevelMeterTest, PushPadsAppendsAndKeepsTheNewest) {
    using Levels = std::vector<float>;
    // Eight zeros of padding and the pushed 0.0 make up the nine.
    EXPECT_EQ(LevelMeter::push({}, 9, 0.0f), Levels(9, 0.0f));
    EXPECT_EQ(LevelMeter::push(Levels(9, 0.0f), 9, 0.5f), (Levels{0, 0, 0, 0, 0, 0, 0, 0, 0.5f}));
    // Two values and the new one make three, so one zero goes in front to reach four.
    EXPECT_EQ(LevelMeter::push({0.1f, 0.2f}, 4, 0.3f), (Levels{0, 0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(LevelMeter::push({0.1f, 0.2f, 0.3f}, 4, 0.4f), (Levels{0.1f, 0.2f, 0.3f, 0.4f}));

    Levels twelve;
    for (int i = 1; i <= 12; ++i) {
        // Dividing in float rounds to the same values as the literals below, so the lists can be
        // compared exactly.
        twelve.push_back(static_cast<float>(i) / 100.0f);
    }
    // With the new value there are thirteen, so the four oldest, 0.01 to 0.04, are dropped to
    // leave nine.
    EXPECT_EQ(LevelMeter::push(twelve, 9, 0.99f),
              (Levels{0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.10f, 0.11f, 0.12f, 0.99f}));
    EXPECT_EQ(LevelMeter::push(twelve, 1, 0.99f), (Levels{0.99f}));
}

TEST(LevelMeterTest, PushKeepingNoneGivesAnEmptyList) {
    EXPECT_TRUE(LevelMeter::push({}, 0, 0.5f).empty());
    EXPECT_TRUE(LevelMeter::push({0.1f, 0.2f}, 0, 0.5f).empty());
    // A negative count keeps nothing, like zero; turned into an unsigned size it would be huge.
    EXPECT_TRUE(LevelMeter::push({0.1f, 0.2f}, -3, 0.5f).empty());
}

} // namespace
} // namespace wordlark
