#include "platform/audio_inputs.h"
#include "platform/linux/system.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace wordlark {

namespace {

AudioInput toInput(const QAudioDevice& device) {
    return {device.id().toStdString(), device.description().toStdString()};
}

// PulseAudio (or PipeWire's Pulse server) underneath Qt Multimedia: ids are the source names, which stay
// the same when a device is plugged in again.
class SystemAudioInputs final : public AudioInputsPort {
public:
    SystemAudioInputs() : known_(all()), knownDefault_(defaultInput()) {
        // Qt 6.4 does not pass PulseAudio's device events on; the setup model reads the list again every
        // second while a window shows it. No timer here: an idle program must not wake for a list nobody
        // looks at.
        connect(&devices_, &QMediaDevices::audioInputsChanged, this, &SystemAudioInputs::check);
    }

    std::vector<AudioInput> all() const override {
        std::vector<AudioInput> inputs;
        for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
            inputs.push_back(toInput(device));
        }
        return inputs;
    }

    std::optional<AudioInput> defaultInput() const override {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            return std::nullopt;
        }
        return toInput(device);
    }

private:
    void check() {
        std::vector<AudioInput> inputs = all();
        std::optional<AudioInput> defaultOne = defaultInput();
        if (inputs == known_ && defaultOne == knownDefault_) {
            return;
        }
        known_ = std::move(inputs);
        knownDefault_ = std::move(defaultOne);
        emit changed();
    }

    QMediaDevices devices_;
    std::vector<AudioInput> known_;
    std::optional<AudioInput> knownDefault_;
};

// Outside a sandbox any program of the user may open the microphone; there is nothing to ask.
class SystemMicrophoneAccess final : public MicrophoneAccessPort {
public:
    MicrophoneAccess current() const override { return MicrophoneAccess::granted; }
    QCoro::Task<MicrophoneAccess> request() override { co_return MicrophoneAccess::granted; }
};

} // namespace

std::unique_ptr<AudioInputsPort> makeSystemAudioInputs() {
    return std::make_unique<SystemAudioInputs>();
}

std::unique_ptr<MicrophoneAccessPort> makeSystemMicrophoneAccess() {
    return std::make_unique<SystemMicrophoneAccess>();
}

} // namespace wordlark
