#pragma once

#include "recording/audio_recorder.h"

#include <QByteArray>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>

class QThread;

namespace wordlark {

class AudioSink;
class Capture;

// The recorder over Qt Multimedia: a QAudioSource on a thread of its own feeds 2048-frame float buffers
// to an AudioSink, which reports levels and writes AAC. Lives on the main thread. The capture thread is
// started at the first capture and kept for the next ones, so that the program holds one however many
// dictations it makes; only a thread that stops answering is let go, and the next capture starts a new one.
class MicrophoneRecorder final : public QObject, public AudioRecorder {
    Q_OBJECT
public:
    // How long the main thread waits for the capture thread to open or close the input: a stalled sound
    // server must not freeze the program, and both take milliseconds otherwise.
    static constexpr std::chrono::milliseconds defaultHandOverLimit{3'000};

    explicit MicrophoneRecorder(std::chrono::milliseconds handOverLimit = defaultHandOverLimit,
                                QObject* parent = nullptr);
    ~MicrophoneRecorder() override;

    // Throws RecorderError (no input, or the chosen one is not connected), std::filesystem::filesystem_error
    // (the folder), std::runtime_error (the file or the encoder), or std::runtime_error when capture does
    // not start. The configuration-change callback comes when capture stopped with an error or its device
    // left the system's list, at most once per capture.
    void start(const std::optional<AudioInput>& input, const std::optional<std::filesystem::path>& file,
               LevelCallback onLevel, ConfigurationChangeCallback onConfigurationChange) override;
    std::optional<std::filesystem::path> stop() override;

private:
    // Ends the running capture, if any, and gives its sink. A capture that does not stop within the limit is
    // given up on (its file is removed once its thread is free), and that throws.
    std::shared_ptr<AudioSink> teardown();
    void startThread();
    // Closes the capture on the capture thread and deletes it there; false when the thread did not answer
    // within `limit`: the thread is then let go, and discards `sink`, if given, once it is free.
    bool endCapture(Capture* capture, std::shared_ptr<AudioSink> sink, std::chrono::milliseconds limit);
    // Ends the capture thread, which first discards `sink`, if given: at once when it answers within
    // `limit`, by itself once it is free otherwise.
    void endThread(std::shared_ptr<AudioSink> sink, std::chrono::milliseconds limit);
    void reportChange();
    void inputsChanged();

    std::chrono::milliseconds handOverLimit_;
    QMediaDevices devices_;
    // Qt 6.4 does not signal PulseAudio's device changes, so the list is also checked while capturing.
    QTimer deviceCheck_;
    // Absent before the first capture and after the thread was let go.
    QThread* thread_ = nullptr;
    // Lives on the capture thread: what work is queued there through.
    QObject* threadContext_ = nullptr;
    Capture* capture_ = nullptr;
    std::shared_ptr<AudioSink> sink_;
    QByteArray deviceId_;
    ConfigurationChangeCallback onConfigurationChange_;
    bool changeReported_ = false;
    // Tells a late signal of an earlier capture from one of the current capture.
    std::uint64_t generation_ = 0;
};

} // namespace wordlark
