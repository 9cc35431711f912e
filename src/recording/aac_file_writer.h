#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct AVAudioFifo;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace wordlark {

// Encodes interleaved float audio as AAC into an MPEG-4 audio file (".m4a") at the input's own sample rate
// and channel count, with the encoder's default bit rate. Not thread-safe: its owner serialises the calls.
class AacFileWriter {
public:
    // Creates the file and writes the container header. Throws std::runtime_error, also when the AAC
    // encoder does not take this sample rate or channel count; the file may then exist and is the caller's
    // to remove.
    AacFileWriter(const std::filesystem::path& file, int sampleRate, int channels);
    ~AacFileWriter();
    AacFileWriter(const AacFileWriter&) = delete;
    AacFileWriter& operator=(const AacFileWriter&) = delete;

    // Encodes `frames` frames of `channels` interleaved samples each. Throws std::runtime_error.
    void write(const float* interleaved, std::int64_t frames);
    // Encodes what is left, writes the trailer and closes the file. Throws std::runtime_error.
    void finish();

    std::int64_t framesWritten() const { return framesWritten_; }

private:
    void encodeFromFifo(int frames);
    void send(const AVFrame* frame);
    void release() noexcept;

    int channels_;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    // One chunk of input, split into a plane per channel for the encoder's planar samples.
    std::vector<float> planes_;
    std::int64_t pts_ = 0;
    std::int64_t framesWritten_ = 0;
    bool finished_ = false;
};

} // namespace wordlark
