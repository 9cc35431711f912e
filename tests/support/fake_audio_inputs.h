#pragma once

#include "platform/audio_inputs.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wordlark::fakes {

// Devices set by the test; `plug` changes them and signals the change as the system would.
class FakeAudioInputs final : public AudioInputsPort {
public:
    std::vector<AudioInput> all() const override {
        if (listFailure) {
            throw std::runtime_error(*listFailure);
        }
        return inputs;
    }
    std::optional<AudioInput> defaultInput() const override { return defaultDevice; }

    void plug(std::vector<AudioInput> now, std::optional<AudioInput> nowDefault) {
        inputs = std::move(now);
        defaultDevice = std::move(nowDefault);
        emit changed();
    }

    std::vector<AudioInput> inputs;
    std::optional<AudioInput> defaultDevice;
    // When set, listing the devices throws this.
    std::optional<std::string> listFailure;
};

// Answers `request` with `answer` and keeps it as the current state.
class FakeMicrophoneAccess final : public MicrophoneAccessPort {
public:
    MicrophoneAccess current() const override { return state; }
    QCoro::Task<MicrophoneAccess> request() override {
        ++requests;
        state = answer;
        co_return state;
    }

    MicrophoneAccess state = MicrophoneAccess::granted;
    MicrophoneAccess answer = MicrophoneAccess::granted;
    int requests = 0;
};

} // namespace wordlark::fakes
