#pragma once

#include "recording/audio_recorder.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace wordlark::fakes {

// Records each start and stop; the test plays the capture thread by calling `onLevel` and the device
// going away by calling `onConfigurationChange`. With `keepsFile`, a start writes a little into the file
// it was given (creating its folder, as the real recorder does) and the stop gives that file back.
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
        current = file;
        if (keepsFile && file) {
            std::filesystem::create_directories(file->parent_path());
            std::ofstream(*file) << "audio";
        }
        onLevel = std::move(level);
        onConfigurationChange = std::move(configurationChange);
    }

    std::optional<std::filesystem::path> stop() override {
        ++stops;
        running = false;
        if (stopFailure) {
            throw std::runtime_error(*stopFailure);
        }
        return keepsFile ? std::exchange(current, std::nullopt) : std::nullopt;
    }

    std::vector<Start> starts;
    int stops = 0;
    bool running = false;
    std::optional<std::string> startFailure;
    std::optional<std::string> stopFailure;
    bool keepsFile = false;
    // The file of the running capture.
    std::optional<std::filesystem::path> current;
    LevelCallback onLevel;
    ConfigurationChangeCallback onConfigurationChange;
};

} // namespace wordlark::fakes
