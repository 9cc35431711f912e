#include "recording/microphone_recorder.h"

#include "recording/audio_sink.h"
#include "recording/recorder_failure.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>
#include <QSemaphore>
#include <QThread>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace wordlark {

namespace {

// Frames per buffer handed to the sink: about 23 buffers a second at 48 kHz.
constexpr std::size_t bufferFrames = 2048;
// How much audio the sound server hands over at a time; Qt also reads on a timer of this period. At Qt's
// default of 50 ms the first buffer (42.7 ms at 48 kHz) waits for the first read at 50 ms after the start;
// at 5 ms it goes within 5 ms of its last frame.
constexpr int fragmentMicroseconds = 5'000;

float sampleAsFloat(const char* bytes, QAudioFormat::SampleFormat format) {
    switch (format) {
    case QAudioFormat::UInt8:
        return (static_cast<float>(static_cast<unsigned char>(*bytes)) - 128.0f) / 128.0f;
    case QAudioFormat::Int16: {
        std::int16_t value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return static_cast<float>(value) / 32768.0f;
    }
    case QAudioFormat::Int32: {
        std::int32_t value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return static_cast<float>(value) / 2147483648.0f;
    }
    case QAudioFormat::Float: {
        float value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    default:
        return 0;
    }
}

// Takes what the audio source pushes, in chunks of any size, converts it to float and hands the sink whole
// buffers of exactly 2048 frames. Runs on the capture thread; the buffer is allocated once, up front.
class FrameCollector final : public QIODevice {
public:
    FrameCollector(AudioSink& sink, const QAudioFormat& format)
        : sink_(sink), format_(format.sampleFormat()), channels_(format.channelCount()),
          bytesPerSample_(format.bytesPerSample()),
          buffer_(bufferFrames * static_cast<std::size_t>(format.channelCount())) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override {
        qint64 position = 0;
        if (partialSize_ > 0) {
            while (partialSize_ < bytesPerSample_ && position < size) {
                partial_[partialSize_++] = data[position++];
            }
            if (partialSize_ < bytesPerSample_) {
                return size;
            }
            append(sampleAsFloat(partial_.data(), format_));
            partialSize_ = 0;
        }
        for (; position + bytesPerSample_ <= size; position += bytesPerSample_) {
            append(sampleAsFloat(data + position, format_));
        }
        while (position < size) {
            partial_[partialSize_++] = data[position++];
        }
        return size;
    }

private:
    void append(float sample) {
        buffer_[filled_++] = sample;
        if (filled_ == buffer_.size()) {
            sink_.receive(buffer_, channels_);
            filled_ = 0;
        }
    }

    AudioSink& sink_;
    QAudioFormat::SampleFormat format_;
    int channels_;
    int bytesPerSample_;
    std::vector<float> buffer_;
    std::size_t filled_ = 0;
    // A sample whose bytes were split between two chunks.
    std::array<char, 4> partial_{};
    int partialSize_ = 0;
};

// The format to capture in: the device's own rate and channel count, in float samples when it offers them.
QAudioFormat captureFormat(const QAudioDevice& device) {
    QAudioFormat format = device.preferredFormat();
    if (format.sampleRate() <= 0 || format.channelCount() <= 0) {
        throw RecorderError(RecorderFailure::noInput);
    }
    QAudioFormat floats = format;
    floats.setSampleFormat(QAudioFormat::Float);
    if (device.isFormatSupported(floats)) {
        return floats;
    }
    if (format.sampleFormat() == QAudioFormat::Unknown) {
        throw RecorderError(RecorderFailure::noInput);
    }
    return format;
}

QAudioDevice chooseDevice(const std::optional<AudioInput>& input) {
    if (!input) {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            throw RecorderError(RecorderFailure::noInput);
        }
        return device;
    }
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
        if (device.id().toStdString() == input->id) {
            return device;
        }
    }
    throw RecorderError(RecorderFailure::inputUnavailable);
}

// Queues `work` on `context`'s thread and waits at most `limit` for it; false when it has not run by then
// (it still runs later, so it must own what it touches).
bool runWithin(QObject* context, std::function<void()> work, std::chrono::milliseconds limit) {
    const auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        context,
        [work = std::move(work), done] {
            work();
            done->release();
        },
        Qt::QueuedConnection);
    return done->tryAcquire(1, static_cast<int>(limit.count()));
}

} // namespace

// The audio source and its collector, created, run and destroyed on the capture thread.
class Capture final : public QObject {
    Q_OBJECT
public:
    Capture(QAudioDevice device, QAudioFormat format, std::shared_ptr<AudioSink> sink)
        : device_(std::move(device)), format_(format), sink_(std::move(sink)) {}

    // On the capture thread. Gives the error that kept the source from running, or NoError.
    QAudio::Error open() {
        collector_ = new FrameCollector(*sink_, format_);
        collector_->setParent(this);
        collector_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        source_ = new QAudioSource(device_, format_, this);
        source_->setBufferSize(format_.bytesForDuration(fragmentMicroseconds));
        connect(source_, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && source_->error() != QAudio::NoError) {
                emit stoppedWithError();
            }
        });
        source_->start(collector_);
        if (source_->state() == QAudio::StoppedState) {
            return source_->error() == QAudio::NoError ? QAudio::OpenError : source_->error();
        }
        return QAudio::NoError;
    }

    // On the capture thread: stops the source; no buffer reaches the sink after this.
    void close() {
        if (source_ != nullptr) {
            source_->disconnect(this);
            source_->stop();
        }
        delete source_;
        source_ = nullptr;
        delete collector_;
        collector_ = nullptr;
    }

signals:
    void stoppedWithError();

private:
    QAudioDevice device_;
    QAudioFormat format_;
    std::shared_ptr<AudioSink> sink_;
    FrameCollector* collector_ = nullptr;
    QAudioSource* source_ = nullptr;
};

MicrophoneRecorder::MicrophoneRecorder(std::chrono::milliseconds handOverLimit, QObject* parent)
    : QObject(parent), handOverLimit_(handOverLimit) {
    connect(&devices_, &QMediaDevices::audioInputsChanged, this, &MicrophoneRecorder::inputsChanged);
    deviceCheck_.setInterval(250);
    connect(&deviceCheck_, &QTimer::timeout, this, &MicrophoneRecorder::inputsChanged);
}

MicrophoneRecorder::~MicrophoneRecorder() {
    try {
        if (const std::shared_ptr<AudioSink> sink = teardown()) {
            sink->discard();
        }
    } catch (const std::exception&) {
        // A capture that does not stop in time removes its file by itself once it does.
    }
    if (thread_ != nullptr) {
        endThread(nullptr, handOverLimit_);
    }
}

void MicrophoneRecorder::start(const std::optional<AudioInput>& input,
                               const std::optional<std::filesystem::path>& file, LevelCallback onLevel,
                               ConfigurationChangeCallback onConfigurationChange) {
    if (const std::shared_ptr<AudioSink> earlier = teardown()) {
        earlier->discard();
    }
    const QAudioDevice device = chooseDevice(input);
    const QAudioFormat format = captureFormat(device);

    std::unique_ptr<AacFileWriter> writer;
    if (file) {
        if (file->has_parent_path()) {
            std::filesystem::create_directories(file->parent_path());
        }
        try {
            writer = std::make_unique<AacFileWriter>(*file, format.sampleRate(), format.channelCount());
        } catch (...) {
            std::error_code ignored;
            std::filesystem::remove(*file, ignored);
            throw;
        }
    }
    auto sink = std::make_shared<AudioSink>(std::move(writer), file, std::move(onLevel));

    if (thread_ == nullptr) {
        startThread();
    }
    auto* capture = new Capture(device, format, sink);
    capture->moveToThread(thread_);
    const auto error = std::make_shared<QAudio::Error>(QAudio::NoError);
    if (!runWithin(
            threadContext_, [capture, error] { *error = capture->open(); }, handOverLimit_)) {
        // The capture thread has not touched the sink yet; silenced, no late buffer reaches it.
        sink->silence();
        sink->discard();
        endCapture(capture, nullptr, std::chrono::milliseconds(0));
        throw std::runtime_error("the audio input did not start within " +
                                 std::to_string(handOverLimit_.count()) + " ms");
    }
    if (*error != QAudio::NoError) {
        if (endCapture(capture, sink, handOverLimit_)) {
            sink->discard();
        }
        throw std::runtime_error("the audio input did not start (audio error " +
                                 std::to_string(static_cast<int>(*error)) + ")");
    }
    const std::uint64_t generation = ++generation_;
    connect(capture, &Capture::stoppedWithError, this, [this, generation] {
        if (generation == generation_ && capture_ != nullptr) {
            reportChange();
        }
    });

    capture_ = capture;
    sink_ = std::move(sink);
    deviceId_ = device.id();
    onConfigurationChange_ = std::move(onConfigurationChange);
    changeReported_ = false;
    deviceCheck_.start();
}

std::optional<std::filesystem::path> MicrophoneRecorder::stop() {
    const std::shared_ptr<AudioSink> sink = teardown();
    if (sink == nullptr) {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> url;
    try {
        url = sink->finish();
    } catch (...) {
        sink->discard();
        throw;
    }
    if (!url) {
        return std::nullopt;
    }
    if (std::filesystem::file_size(*url) < 1) {
        std::filesystem::remove(*url);
        return std::nullopt;
    }
    return url;
}

std::shared_ptr<AudioSink> MicrophoneRecorder::teardown() {
    if (capture_ == nullptr) {
        return nullptr;
    }
    deviceCheck_.stop();
    Capture* capture = std::exchange(capture_, nullptr);
    std::shared_ptr<AudioSink> sink = std::exchange(sink_, nullptr);
    deviceId_.clear();
    onConfigurationChange_ = nullptr;
    if (!endCapture(capture, sink, handOverLimit_)) {
        throw std::runtime_error("the audio input did not stop within " +
                                 std::to_string(handOverLimit_.count()) + " ms");
    }
    return sink;
}

void MicrophoneRecorder::startThread() {
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("audio capture"));
    thread_->start(QThread::TimeCriticalPriority);
    threadContext_ = new QObject;
    threadContext_->moveToThread(thread_);
}

bool MicrophoneRecorder::endCapture(Capture* capture, std::shared_ptr<AudioSink> sink,
                                    std::chrono::milliseconds limit) {
    if (runWithin(
            threadContext_,
            [capture] {
                capture->close();
                delete capture;
            },
            limit)) {
        return true;
    }
    // The thread may be inside a write, holding the sink's lock: its file goes once the thread is free.
    if (sink) {
        sink->silence();
    }
    endThread(std::move(sink), std::chrono::milliseconds(0));
    return false;
}

void MicrophoneRecorder::endThread(std::shared_ptr<AudioSink> sink, std::chrono::milliseconds limit) {
    QThread* thread = std::exchange(thread_, nullptr);
    QObject* context = std::exchange(threadContext_, nullptr);
    // Connected first, so that a thread ending right after the limit is not missed; it acts only on a thread
    // given up on, and goes with the thread otherwise.
    const auto givenUp = std::make_shared<bool>(false);
    connect(thread, &QThread::finished, thread, [thread, context, givenUp] {
        if (!*givenUp) {
            return;
        }
        thread->wait();
        delete context;
        thread->deleteLater();
    });
    const bool ended = runWithin(
        context,
        [sink] {
            if (sink) {
                sink->discard();
            }
            QThread::currentThread()->quit();
        },
        limit);
    if (!ended) {
        *givenUp = true;
        return;
    }
    thread->wait();
    delete context;
    delete thread;
}
void MicrophoneRecorder::reportChange() {
    if (changeReported_) {
        return;
    }
    changeReported_ = true;
    // A copy: the callback usually stops the recorder, which drops the stored one.
    const ConfigurationChangeCallback callback = onConfigurationChange_;
    if (callback) {
        callback();
    }
}

void MicrophoneRecorder::inputsChanged() {
    if (capture_ == nullptr || changeReported_) {
        return;
    }
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
        if (device.id() == deviceId_) {
            return;
        }
    }
    reportChange();
}

} // namespace wordlark

#include "microphone_recorder.moc"
