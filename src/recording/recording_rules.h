#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wordlark {

enum class RecordingPhase { idle, starting, recording, finishing };

enum class RecordingStatus { notReady, ready, recording, finishing };

enum class RecordingDisplay { hidden, recording, finishing, result };

enum class RecordingCommand { start, stop };

enum class LaunchWindow { none, home, settings, onboarding };

namespace RecordingToggle {

// What a press of the fn key asks for in `phase`; none means the press is ignored.
std::optional<RecordingCommand> command(RecordingPhase phase);

} // namespace RecordingToggle

RecordingStatus recordingStatus(bool ready, RecordingPhase phase);

RecordingDisplay recordingDisplay(RecordingPhase phase, bool hasResult);

LaunchWindow launchWindow(bool loginItem, bool ready, bool needsOnboarding);

namespace ElapsedLabel {

// "m:ss" with minutes growing without an hour field. Negative and NaN inputs read as 0; inputs beyond
// about 68 years are clamped there, so any double gives a defined text.
std::string text(double seconds);

} // namespace ElapsedLabel

namespace LevelMeter {

// Maps an RMS amplitude linearly in decibels from -60 dBFS (0) to 0 dBFS (1). Runs on the real-time
// audio thread: no allocation, lock or log.
float level(float rms) noexcept;

// Appends `level` to `levels`, padded in front with zeros, and keeps exactly the last `count` (a negative
// count keeps none), oldest first.
std::vector<float> push(std::vector<float> levels, int count, float level);

} // namespace LevelMeter

} // namespace wordlark
