#pragma once

#include "recording/audio_recorder.h"

#include <QByteArray>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>

class QThread;

namespace wordlark {

class AudioSink;
class Capture;

// The recorder over Qt Multimedia: a QAudioSource on a thread of its own feeds 2048-frame float buffers
// to an AudioSink, which reports levels and writes AAC. Lives on the main thread.
class MicrophoneRecorder final : public QObject, public AudioRecorder {
    Q_OBJECT
public:
    explicit MicrophoneRecorder(QObject* parent = nullptr);
    ~MicrophoneRecorder() override;

    // Throws RecorderError (no input, or the chosen one is not connected), std::filesystem::filesystem_error
    // (the folder), std::runtime_error (the file or the encoder), or std::runtime_error when capture does
    // not start. The configuration-change callback comes when capture stopped with an error or its device
    // left the system's list, at most once per capture.
    void start(const std::optional<AudioInput>& input, const std::optional<std::filesystem::path>& file,
               LevelCallback onLevel, ConfigurationChangeCallback onConfigurationChange) override;
    std::optional<std::filesystem::path> stop() override;

private:
    std::shared_ptr<AudioSink> teardown();
    void reportChange();
    void inputsChanged();

    QMediaDevices devices_;
    // Qt 6.4 does not signal PulseAudio's device changes, so the list is also checked while capturing.
    QTimer deviceCheck_;
    QThread* thread_ = nullptr;
    Capture* capture_ = nullptr;
    std::shared_ptr<AudioSink> sink_;
    QByteArray deviceId_;
    ConfigurationChangeCallback onConfigurationChange_;
    bool changeReported_ = false;
    // Tells a late signal of an earlier capture from one of the current capture.
    std::uint64_t generation_ = 0;
};

} // namespace wordlark
