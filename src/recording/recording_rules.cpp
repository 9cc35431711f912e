/*
 * Derives what recording offers and shows purely from the values passed in; no state is kept here,
 * so the caller holds the phase and the level history. The functions that take a phase group the
 * phases differently: starting already accepts a stop, yet status and display still treat it like
 * idle. The rest pick the launch window, format elapsed time and prepare levels for a meter.
 */
#include "recording/recording_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace wordlark {

namespace RecordingToggle {

std::optional<RecordingCommand> command(RecordingPhase phase) {
    switch (phase) {
    case RecordingPhase::idle:
        return RecordingCommand::start;
    case RecordingPhase::starting:
    case RecordingPhase::recording:
        return RecordingCommand::stop;
    case RecordingPhase::finishing:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace RecordingToggle

RecordingStatus recordingStatus(bool ready, RecordingPhase phase) {
    if (!ready) {
        return RecordingStatus::notReady;
    }
    switch (phase) {
    case RecordingPhase::idle:
    case RecordingPhase::starting:
        return RecordingStatus::ready;
    case RecordingPhase::recording:
        return RecordingStatus::recording;
    case RecordingPhase::finishing:
        return RecordingStatus::finishing;
    }
    return RecordingStatus::notReady;
}

RecordingDisplay recordingDisplay(RecordingPhase phase, bool hasResult) {
    switch (phase) {
    case RecordingPhase::idle:
    case RecordingPhase::starting:
        return hasResult ? RecordingDisplay::result : RecordingDisplay::hidden;
    case RecordingPhase::recording:
        return RecordingDisplay::recording;
    case RecordingPhase::finishing:
        return RecordingDisplay::finishing;
    }
    return RecordingDisplay::hidden;
}

LaunchWindow launchWindow(bool loginItem, bool ready, bool needsOnboarding) {
    // Tested first, so a login launch opens no window even when onboarding is still needed.
    if (loginItem) {
        return LaunchWindow::none;
    }
    if (needsOnboarding) {
        return LaunchWindow::onboarding;
    }
    return ready ? LaunchWindow::home : LaunchWindow::settings;
}

namespace ElapsedLabel {

std::string text(double seconds) {
    constexpr double maxSeconds = std::numeric_limits<std::int32_t>::max();
    // The negated comparison also sends NaN to zero.
    const double clamped = !(seconds >= 1.0) ? 0.0 : std::min(seconds, maxSeconds);
    const auto whole = static_cast<std::int64_t>(clamped);
    // The cast has dropped the fraction: 65.9 becomes 65 and gives "1:05", while 3605 gives
    // "60:05".
    const std::int64_t rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

} // namespace ElapsedLabel

namespace LevelMeter {

float level(float rms) noexcept {
    if (!(rms > 0.0f)) {
        return 0.0f;
    }
    // An RMS of 0.1 is -20 dB, so v is 1 - 20/60, about 0.67; below 0.001 v turns negative and
    // ends as 0.
    const float v = 1.0f + (20.0f * std::log10(rms)) / 60.0f;
    if (!(v >= 0.0f)) {
        return 0.0f;
    }
    return v >= 1.0f ? 1.0f : v;
}

std::vector<float> push(std::vector<float> levels, int count, float level) {
    if (count <= 0) {
        return {};
    }
    const auto size = static_cast<std::size_t>(count);
    // Padding first keeps the erase below in range: with count 4, two levels gain two zeros, the
    // new level makes five, and the front entry goes.
    if (levels.size() < size) {
        levels.insert(levels.begin(), size - levels.size(), 0.0f);
    }
    levels.push_back(level);
    levels.erase(levels.begin(), levels.end() - static_cast<std::ptrdiff_t>(size));
    return levels;
}

} // namespace LevelMeter

} // namespace wordlark
