#pragma once

#include "recording/recording_rules.h"

#include <optional>
#include <vector>

namespace wordlark {

// What the island shows. A running recording or pipeline wins over a card that is still waiting.
enum class IslandStage { result, hidden, recording, finishing };

// The island's sizes, shape and place, in points (pixels on Linux). A notch is the camera housing some
// displays have at the top; both its sides are 0 where there is none, as on every Linux screen.
namespace IslandLayout {

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

// The outline of the black shape: the outward flare at each top corner, the bottom corner radius and the
// top corner radius used when there is no flare.
struct Shape {
    double ear = 0;
    double radius = 0;
    double topRadius = 0;
    bool operator==(const Shape&) const = default;
};

// The panel the island lives in, and the island's parts.
inline constexpr int panelWidth = 520;
inline constexpr int panelHeight = 360;
inline constexpr double slotWidth = 50;
inline constexpr double resultWidth = 420;

IslandStage stage(RecordingPhase phase, bool hasResult);

Shape shape(IslandStage stage, Size notch);

// The bar is exactly as high as a notch, else 30.
double barHeight(Size notch);
// The empty middle of the bar, as wide as a notch so that nothing is drawn behind it.
double gap(Size notch);
// The recording and finishing bar: the two slots around the gap.
Size barSize(Size notch);
// The invisible hidden stage, from which the bar grows.
Size hiddenSize(Size notch);
// Space above the result card's text, clear of a notch.
double resultTopInset(Size notch);
// The hidden stage fades out and shrinks towards the top centre.
double opacity(IslandStage stage);
double scale(IslandStage stage);

// Screens in the window system's top-down coordinates.
struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(Point point) const;
    bool operator==(const Rect&) const = default;
};

struct Screen {
    Rect frame;
    // The frame less the bars and panels of the desktop.
    Rect available;
    Size notch;
    bool primary = false;
};

// The first screen under the pointer, else the primary one, else the first; none without screens.
std::optional<std::size_t> chooseScreen(const std::vector<Screen>& screens, Point pointer);

// The panel on `screen`, centred: its top at the screen's top for a notch, so that the bar grows out of
// it, else 6 under the top of the available area.
Rect panelFrame(const Screen& screen);

// The stage changes follow a spring of response 0.4 s and damping fraction 0.75: its progress from 0 to 1
// after `seconds`, overshooting a little before it settles.
double spring(double seconds);
// When the spring has come within a thousandth of its end for good.
double springDuration();

} // namespace IslandLayout

} // namespace wordlark
