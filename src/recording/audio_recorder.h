#pragma once

#include "platform/audio_device.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace wordlark {

// Captures the microphone, reporting a level per buffer and, when given a file, writing AAC into it.
// Used on the main thread only; the dictation and the microphone check each own one.
class AudioRecorder {
public:
    // Called on the capture thread with a level from 0 to 1; it must only hand the value over.
    using LevelCallback = std::function<void(float)>;
    // Called on the main thread when capture stopped because the device configuration changed.
    using ConfigurationChangeCallback = std::function<void()>;

    virtual ~AudioRecorder() = default;

    // On return the microphone is being captured (into `file` when given). No input means the system default.
    // Throws on failure, leaving nothing running; starting again first drops the earlier capture and its
    // file.
    virtual void start(const std::optional<AudioInput>& input,
                       const std::optional<std::filesystem::path>& file, LevelCallback onLevel,
                       ConfigurationChangeCallback onConfigurationChange) = 0;

    // The kept, non-empty file, or none (no file asked for, or an empty one, already removed). Throws the
    // first write error, after removing the file.
    virtual std::optional<std::filesystem::path> stop() = 0;
};

} // namespace wordlark
