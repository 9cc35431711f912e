#pragma once

#include "recording/audio_recorder.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace wordlark::fakes {

// Records each start and stop; the test plays the capture thread by calling `onLevel` and the device
// going away by calling `onConfigurationChange`.
class FakeAudioRecorder final : public AudioRecorder {
public:
    struct Start {
        std::optional<AudioInput> input;
        std::optional<std::filesystem::path> file;
    };

    void start(const std::optional<AudioInput>& input, const std::optional<std::filesystem::path>& file,
               LevelCallback level, ConfigurationChangeCallback configurationChange) override {
        starts.push_back({input, file});
        if (startFailure) {
            throw std::runtime_error(*startFailure);
        }
        running = true;
        onLevel = std::move(level);
        onConfigurationChange = std::move(configurationChange);
    }

    std::optional<std::filesystem::path> stop() override {
        ++stops;
        running = false;
        if (stopFailure) {
            throw std::runtime_error(*stopFailure);
        }
        return std::nullopt;
    }

    std::vector<Start> starts;
    int stops = 0;
    bool running = false;
    std::optional<std::string> startFailure;
    std::optional<std::string> stopFailure;
    LevelCallback onLevel;
    ConfigurationChangeCallback onConfigurationChange;
};

} // namespace wordlark::fakes
