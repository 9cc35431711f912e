/*
 * Fixes the geometry and motion of the island: which stage it is in, its size and shape with and
 * without a notch, the screen and panel position it gets, and the spring curve that animates it.
 * The functions are pure, so screens are plain values and time is a number of seconds. Phase and
 * card give the stage, which together with the notch gives the shape, while opacity and scale
 * depend on the stage alone. Coordinates grow to the right and downwards, and several screens
 * share one coordinate space.
 */
#include "app/island/island_layout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wordlark {
namespace {

using IslandLayout::Rect;
using IslandLayout::Screen;
using IslandLayout::Shape;
using IslandLayout::Size;

// A notch of zero size stands for a screen without one.
const Size noNotch{0, 0};
const Size notch{185, 32};

TEST(IslandLayout, StageFollowsThePhaseBeforeACard) {
    struct Case {
        RecordingPhase phase;
        bool hasResult;
        IslandStage expected;
    };
    // Recording and finishing hide a card that is still present. Starting counts as idle, so an
    // old card stays until recording really begins.
    const Case cases[] = {
        {RecordingPhase::idle, false, IslandStage::hidden},
        {RecordingPhase::idle, true, IslandStage::result},
        {RecordingPhase::starting, false, IslandStage::hidden},
        {RecordingPhase::starting, true, IslandStage::result},
        {RecordingPhase::recording, false, IslandStage::recording},
        {RecordingPhase::recording, true, IslandStage::recording},
        {RecordingPhase::finishing, false, IslandStage::finishing},
        {RecordingPhase::finishing, true, IslandStage::finishing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IslandLayout::stage(c.phase, c.hasResult), c.expected)
            << static_cast<int>(c.phase) << " " << c.hasResult;
    }
}

TEST(IslandLayout, ShapePerStageWithAndWithoutANotch) {
    struct Case {
        IslandStage stage;
        Size notch;
        Shape expected;
    };
    // The stages other than result share one shape per kind of screen, so the outline changes only
    // when a card opens or closes.
    const Case cases[] = {
        {IslandStage::hidden, notch, {7, 12, 0}},       {IslandStage::recording, notch, {7, 12, 0}},
        {IslandStage::finishing, notch, {7, 12, 0}},    {IslandStage::result, notch, {9, 30, 0}},
        {IslandStage::hidden, noNotch, {0, 15, 15}},    {IslandStage::recording, noNotch, {0, 15, 15}},
        {IslandStage::finishing, noNotch, {0, 15, 15}}, {IslandStage::result, noNotch, {0, 30, 24}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IslandLayout::shape(c.stage, c.notch), c.expected)
            << static_cast<int>(c.stage) << " notch " << c.notch.width;
    }
}

TEST(IslandLayout, WithoutANotchTheBarIsAPillOfHundredByThirty) {
    EXPECT_EQ(IslandLayout::barSize(noNotch), (Size{100, 30}));
    EXPECT_EQ(IslandLayout::gap(noNotch), 0);
    EXPECT_EQ(IslandLayout::hiddenSize(noNotch), (Size{60, 30}));
    EXPECT_EQ(IslandLayout::resultTopInset(noNotch), 14);
    // Corners of half the height make the ends fully round.
    EXPECT_EQ(IslandLayout::shape(IslandStage::recording, noNotch).radius,
              IslandLayout::barSize(noNotch).height / 2);
}

TEST(IslandLayout, WithANotchTheBarIsAsHighAsItAndHundredWider) {
    // 185 of the notch plus 100 gives 285. The gap equals the notch width, which keeps content out
    // from behind it.
    EXPECT_EQ(IslandLayout::barSize(notch), (Size{285, 32}));
    EXPECT_EQ(IslandLayout::gap(notch), 185);
    EXPECT_EQ(IslandLayout::hiddenSize(notch), (Size{185, 32}));
    EXPECT_EQ(IslandLayout::resultTopInset(notch), 26);
    // A notch narrower than the smallest hidden island.
    EXPECT_EQ(IslandLayout::hiddenSize({40, 20}), (Size{60, 20}));
}

TEST(IslandLayout, OnlyTheHiddenStageIsFadedAndShrunk) {
    for (const IslandStage stage : {IslandStage::result, IslandStage::recording, IslandStage::finishing}) {
        EXPECT_EQ(IslandLayout::opacity(stage), 1);
        EXPECT_EQ(IslandLayout::scale(stage), 1);
    }
    EXPECT_EQ(IslandLayout::opacity(IslandStage::hidden), 0);
    EXPECT_EQ(IslandLayout::scale(IslandStage::hidden), 0.92);
}

TEST(IslandLayout, ChoosesTheScreenUnderThePointerElseThePrimaryElseTheFirst) {
    // The two screens touch at x = 1920. The one on the right is the primary, so falling back to
    // the primary and falling back to the first listed give different answers.
    const Screen left{{0, 0, 1920, 1080}, {0, 32, 1920, 1048}, noNotch, false};
    const Screen right{{1920, 0, 2560, 1440}, {1920, 0, 2560, 1400}, noNotch, true};
    const Screen overlapping{{0, 0, 1280, 720}, {0, 0, 1280, 720}, noNotch, false};
    struct Case {
        const char* name;
        std::vector<Screen> screens;
        IslandLayout::Point pointer;
        std::optional<std::size_t> expected;
    };
    // Right and bottom edges are exclusive: column 1919 belongs to the left screen and column 1920
    // to the right one, so a shared edge is never claimed twice.
    const Case cases[] = {
        {"on the first", {left, right}, {100, 100}, 0},
        {"on the second", {left, right}, {2000, 700}, 1},
        {"on the first's last column", {left, right}, {1919, 1079}, 0},
        {"on the second's first column", {left, right}, {1920, 0}, 1},
        {"under none: the primary", {left, right}, {-50, -50}, 1},
        {"under none, no primary: the first", {left, overlapping}, {5000, 5000}, 0},
        {"under two: the first listed", {overlapping, left}, {10, 10}, 0},
        {"no screens", {}, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IslandLayout::chooseScreen(c.screens, c.pointer), c.expected) << c.name;
    }
}

TEST(IslandLayout, PanelIsCentredUnderTheTopOfTheAvailableAreaOrAtANotch) {
    struct Case {
        const char* name;
        Screen screen;
        Rect expected;
    };
    // The panel is 520 wide and centred on the full screen, not on the available area: (1920 -
    // 520) / 2 = 700 even with a bar of 64 at the left. Its top is 6 below the available area, so
    // a bar of 32 gives 38 and an area starting at 227 gives 233. At a notch the top is the
    // screen's own edge, and the available area's 38 is ignored.
    const Case cases[] = {
        {"a top bar of 32", {{0, 0, 1920, 1080}, {0, 32, 1920, 1048}, noNotch, true}, {700, 38, 520, 360}},
        {"no bar", {{0, 0, 1280, 800}, {0, 0, 1280, 800}, noNotch, true}, {380, 6, 520, 360}},
        {"a screen to the right and lower",
         {{1920, 200, 2560, 1440}, {1920, 227, 2560, 1413}, noNotch, false},
         {2940, 233, 520, 360}},
        {"a bar at the left only",
         {{0, 0, 1920, 1080}, {64, 0, 1856, 1080}, noNotch, true},
         {700, 6, 520, 360}},
        {"a notch", {{0, 0, 1512, 982}, {0, 38, 1512, 944}, {185, 32}, true}, {496, 0, 520, 360}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IslandLayout::panelFrame(c.screen), c.expected) << c.name;
    }
}

TEST(IslandLayout, SpringRisesOvershootsALittleAndSettles) {
    EXPECT_EQ(IslandLayout::spring(0), 0);
    EXPECT_EQ(IslandLayout::spring(-1), 0);
    // A response of 0.4 s: most of the way there after a fifth of a second.
    EXPECT_GT(IslandLayout::spring(0.2), 0.9);
    // Damping 0.75 overshoots by about 2.8 %, at half the damped period.
    double peak = 0;
    // Sampling in steps of a millisecond comes close enough to the true peak for the tolerance
    // below.
    for (double t = 0; t < 1; t += 0.001) {
        peak = std::max(peak, IslandLayout::spring(t));
    }
    EXPECT_NEAR(peak, 1.028, 0.002);
    // Rising steadily to the overshoot, never back below the start.
    for (double t = 0.001; t < 0.29; t += 0.001) {
        // The peak comes after half a damped period: π / (2π / 0.4 · √(1 - 0.75²)) is about 0.302
        // s. The loop stops at 0.29 because the curve falls again after that.
        EXPECT_GT(IslandLayout::spring(t), IslandLayout::spring(t - 0.001)) << t;
    }
    const double end = IslandLayout::springDuration();
    EXPECT_NEAR(end, 0.62, 0.01);
    // From the reported duration on, the curve stays within a thousandth of its target, so an
    // animation can end there without a visible jump.
    for (double t = end; t < end + 1; t += 0.01) {
        EXPECT_NEAR(IslandLayout::spring(t), 1, 0.001) << t;
    }
}

} // namespace
} // namespace wordlark
