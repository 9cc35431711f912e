/*
 * Computes the island's stage, geometry, screen placement and animation curve as pure functions
 * without stored state. A notch height above 0 switches the sizes and shapes to their notch
 * variants. The spring functions share the same constants, so progress and duration stay matched.
 */
#include "app/island/island_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wordlark::IslandLayout {

namespace {

bool hasNotch(Size notch) {
    return notch.height > 0;
}

constexpr double springResponse = 0.4;
constexpr double springDamping = 0.75;
// Close enough to the end that the last frame's jump to it cannot be seen.
constexpr double springTolerance = 0.001;

double naturalFrequency() {
    return 2 * std::numbers::pi / springResponse;
}

} // namespace

IslandStage stage(RecordingPhase phase, bool hasResult) {
    switch (recordingDisplay(phase, hasResult)) {
    case RecordingDisplay::hidden:
        return IslandStage::hidden;
    case RecordingDisplay::recording:
        return IslandStage::recording;
    case RecordingDisplay::finishing:
        return IslandStage::finishing;
    case RecordingDisplay::result:
        return IslandStage::result;
    }
    return IslandStage::hidden;
}

Shape shape(IslandStage stage, Size notch) {
    const bool card = stage == IslandStage::result;
    if (hasNotch(notch)) {
        // Flares and top corner radii exclude each other: with a notch the top radius is 0,
        // without one the ear is 0.
        return card ? Shape{9, 30, 0} : Shape{7, 12, 0};
    }
    return card ? Shape{0, 30, 24} : Shape{0, 15, 15};
}

double barHeight(Size notch) {
    return hasNotch(notch) ? notch.height : 30;
}

double gap(Size notch) {
    return hasNotch(notch) ? notch.width : 0;
}

Size barSize(Size notch) {
    return {2 * slotWidth + gap(notch), barHeight(notch)};
}

Size hiddenSize(Size notch) {
    // At least 60 wide, yet never narrower than the notch: a 200 wide notch gives 200, from which
    // the bar grows to 300.
    return {std::max(60.0, notch.width), barHeight(notch)};
}

double resultTopInset(Size notch) {
    // A 32 high notch gives an inset of 26.
    return hasNotch(notch) ? notch.height - 6 : 14;
}

double opacity(IslandStage stage) {
    return stage == IslandStage::hidden ? 0 : 1;
}

double scale(IslandStage stage) {
    return stage == IslandStage::hidden ? 0.92 : 1;
}

bool Rect::contains(Point point) const {
    // Right and bottom edges are excluded, so a pointer on the border of two adjoining screens
    // belongs to just one.
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

std::optional<std::size_t> chooseScreen(const std::vector<Screen>& screens, Point pointer) {
    const auto under = std::find_if(screens.begin(), screens.end(), [pointer](const Screen& screen) {
        return screen.frame.contains(pointer);
    });
    if (under != screens.end()) {
        return static_cast<std::size_t>(under - screens.begin());
    }
    const auto primary =
        std::find_if(screens.begin(), screens.end(), [](const Screen& screen) { return screen.primary; });
    if (primary != screens.end()) {
        return static_cast<std::size_t>(primary - screens.begin());
    }
    if (!screens.empty()) {
        return 0;
    }
    return std::nullopt;
}

Rect panelFrame(const Screen& screen) {
    const int top = hasNotch(screen.notch) ? screen.frame.y : screen.available.y + 6;
    // Integer arithmetic: a 1920 wide screen at x 0 puts the panel at 960 - 260 = 700.
    return {screen.frame.x + screen.frame.width / 2 - panelWidth / 2, top, panelWidth, panelHeight};
}

double spring(double seconds) {
    // Pins the start to exactly 0, also for negative times, where the exponential would grow.
    if (seconds <= 0) {
        return 0;
    }
    // An underdamped spring released from 0 towards 1 at rest.
    const double omega = naturalFrequency();
    const double decay = springDamping * omega;
    // Needs a damping below 1; at 1 this becomes 0 and the division below breaks down. Here it is
    // about 10.4 per second, so progress peaks near 1.03 after roughly 0.3 s.
    const double damped = omega * std::sqrt(1 - springDamping * springDamping);
    return 1 - std::exp(-decay * seconds) *
                   (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

double springDuration() {
    // The distance to the end never exceeds its envelope, exp(-decay t) / sqrt(1 - damping²).
    const double envelope = 1 / std::sqrt(1 - springDamping * springDamping);
    // Solves envelope * exp(-decay t) = tolerance for t: ln(1.512 / 0.001) / 11.78 is about 0.62
    // s.
    return std::log(envelope / springTolerance) / (springDamping * naturalFrequency());
}

} // namespace wordlark::IslandLayout
