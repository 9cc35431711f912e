/*
 * Turns captured buffers into levels and, while a file is open, into encoded audio, then settles
 * whether that file is kept. A failed write is stored instead of thrown on the capture thread, and
 * finish() rethrows it. Once finish() or discard() has taken the file, later buffers still report
 * levels but write nothing.
 */
#include "recording/audio_sink.h"

#include "recording/recording_rules.h"

#include <cmath>

namespace wordlark {

AudioSink::AudioSink(std::unique_ptr<AacFileWriter> file, std::optional<std::filesystem::path> url,
                     LevelCallback onLevel)
    : file_(std::move(file)), url_(std::move(url)), onLevel_(std::move(onLevel)) {}

void AudioSink::receive(std::span<const float> interleaved, int channels) {
    if (silenced_.load(std::memory_order_acquire)) {
        return;
    }
    // Division drops an incomplete last frame; without channels there are no frames and the level
    // is that of silence.
    const std::size_t frames = channels > 0 ? interleaved.size() / static_cast<std::size_t>(channels) : 0;
    float rms = 0;
    if (frames > 0) {
        double sum = 0;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const double sample = interleaved[frame * static_cast<std::size_t>(channels)];
            sum += sample * sample;
        }
        rms = static_cast<float>(std::sqrt(sum / static_cast<double>(frames)));
    }
    // Called before locking, so a slow finish() does not hold up the level.
    if (onLevel_) {
        onLevel_(LevelMeter::level(rms));
    }

    const std::lock_guard lock(mutex_);
    if (file_ == nullptr || writeError_ || frames == 0) {
        return;
    }
    try {
        file_->write(interleaved.data(), static_cast<std::int64_t>(frames));
    } catch (...) {
        writeError_ = std::current_exception();
    }
}

std::optional<std::filesystem::path> AudioSink::finish() {
    const std::lock_guard lock(mutex_);
    if (writeError_) {
        file_.reset();
        std::rethrow_exception(writeError_);
    }
    if (file_ == nullptr) {
        return url_;
    }
    // Held locally, so the writer is destroyed even when completing the file throws.
    const std::unique_ptr<AacFileWriter> file = std::move(file_);
    file->finish();
    if (file->framesWritten() == 0 && url_) {
        std::filesystem::remove(*url_);
        return std::nullopt;
    }
    return url_;
}

void AudioSink::discard() {
    const std::lock_guard lock(mutex_);
    file_.reset();
    if (url_) {
        std::error_code ignored;
        std::filesystem::remove(*url_, ignored);
    }
}

} // namespace wordlark
