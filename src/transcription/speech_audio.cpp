/*
 * Decodes the audio of a recording with FFmpeg and turns it into 16 kHz mono 16-bit samples, given
 * out either as floats or as a WAV file. A Decoder serves one recording: its constructor opens the
 * file, the codec and the resampler, and run() sends each packet of the chosen stream through both
 * and collects the output in samples_. At the end it empties first the codec and then the
 * resampler, so that the last samples are not lost. Failed library calls become exceptions, and
 * the owning pointers free what was already opened.
 */
#include "transcription/speech_audio.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

namespace wordlark::SpeechAudio {

namespace {

constexpr int outputRate = 16000;

// FFmpeg reports errors as negative codes; zero and positive results, such as a stream index or a
// sample count, pass.
void check(int code, const char* what) {
    if (code < 0) {
        std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
        av_strerror(code, text.data(), text.size());
        throw std::runtime_error(std::string(what) + ": " + text.data());
    }
}

// FFmpeg's closing functions take the address of a pointer and set it to null; here that is the
// deleter's own copy.
struct InputCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFreer {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct ResamplerFreer {
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Decodes and resamples the whole recording into 16 kHz mono samples.
class Decoder {
public:
    explicit Decoder(const std::filesystem::path& from) {
        // This log level holds for the whole process, not for this decoder alone.
        av_log_set_level(AV_LOG_ERROR);
        AVFormatContext* format = nullptr;
        check(avformat_open_input(&format, from.c_str(), nullptr, nullptr), "cannot open the recording");
        format_.reset(format);
        check(avformat_find_stream_info(format_.get(), nullptr), "cannot read the recording");
        const AVCodec* codec = nullptr;
        // Gives the stream's index and also picks a decoder for it; a negative result covers both
        // a missing audio stream and a missing decoder.
        stream_ = av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        check(stream_, "the recording has no audio");
        codec_.reset(avcodec_alloc_context3(codec));
        frame_.reset(av_frame_alloc());
        packet_.reset(av_packet_alloc());
        if (!codec_ || !frame_ || !packet_) {
            throw std::runtime_error("out of memory for decoding the recording");
        }
        check(avcodec_parameters_to_context(codec_.get(), format_->streams[stream_]->codecpar),
              "cannot read the recording's format");
        check(avcodec_open2(codec_.get(), codec, nullptr), "cannot open the recording's decoder");

        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        SwrContext* resampler = nullptr;
        // The input side takes its layout, sample format and rate from the opened codec, so this
        // has to follow avcodec_open2().
        check(swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_S16, outputRate, &codec_->ch_layout,
                                  codec_->sample_fmt, codec_->sample_rate, 0, nullptr),
              "cannot prepare the resampler");
        resampler_.reset(resampler);
        check(swr_init(resampler_.get()), "cannot prepare the resampler");
    }

    std::vector<std::int16_t> run() {
        while (true) {
            const int read = av_read_frame(format_.get(), packet_.get());
            if (read == AVERROR_EOF) {
                break;
            }
            check(read, "cannot read the recording");
            if (packet_->stream_index == stream_) {
                // receiveFrames() emptied the codec after the packet before, so it has room for
                // this one. The packet is released before the result is checked, and the next
                // av_read_frame() finds it blank.
                const int sent = avcodec_send_packet(codec_.get(), packet_.get());
                av_packet_unref(packet_.get());
                check(sent, "cannot decode the recording");
                receiveFrames();
            } else {
                av_packet_unref(packet_.get());
            }
        }
        // A null packet tells the codec that no more input comes, and it then gives out the frames
        // it held back. The resampler is flushed only after these are converted, since they are
        // still input for it.
        check(avcodec_send_packet(codec_.get(), nullptr), "cannot decode the recording");
        receiveFrames();
        convert(nullptr, 0);
        // Moving the samples out leaves this decoder used up: run() is meant for one call.
        return std::move(samples_);
    }

private:
    void receiveFrames() {
        while (true) {
            const int received = avcodec_receive_frame(codec_.get(), frame_.get());
            // EAGAIN means that the codec wants another packet, EOF that it is drained; both end
            // the loop normally.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return;
            }
            check(received, "cannot decode the recording");
            convert(const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
            av_frame_unref(frame_.get());
        }
    }

    // Appends the resampled form of `frames` input frames; no input flushes the resampler.
    void convert(const std::uint8_t** input, int frames) {
        // An upper bound that includes samples the resampler still holds. The vector grows by it
        // and is then cut back to what was written: 1024 frames at 48 kHz make about 341 samples.
        const int room = swr_get_out_samples(resampler_.get(), frames);
        check(room, "cannot resample the recording");
        const std::size_t used = samples_.size();
        samples_.resize(used + static_cast<std::size_t>(room));
        // Taken after the resize, which may have moved the buffer.
        auto* output = reinterpret_cast<std::uint8_t*>(samples_.data() + used);
        const int converted = swr_convert(resampler_.get(), &output, room, input, frames);
        check(converted, "cannot resample the recording");
        samples_.resize(used + static_cast<std::size_t>(converted));
    }

    std::unique_ptr<AVFormatContext, InputCloser> format_;
    std::unique_ptr<AVCodecContext, CodecFreer> codec_;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler_;
    std::unique_ptr<AVFrame, FrameFreer> frame_;
    std::unique_ptr<AVPacket, PacketFreer> packet_;
    int stream_ = -1;
    std::vector<std::int16_t> samples_;
};

void putLittleEndian(std::vector<unsigned char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        // 16000, or 0x3E80, with size 4 becomes the bytes 80 3E 00 00.
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void writeWav(const std::filesystem::path& to, const std::vector<std::int16_t>& samples) {
    static_assert(std::endian::native == std::endian::little, "samples are written as they are in memory");
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::vector<unsigned char> header;
    header.reserve(44);
    for (const char c : std::string_view("RIFF")) {
        header.push_back(static_cast<unsigned char>(c));
    }
    // The RIFF size counts what follows the first 8 bytes: the other 36 of the 44-byte header and
    // the samples. Ten seconds are 160000 samples or 320000 bytes, so 320036 is written.
    putLittleEndian(header, 36 + dataBytes, 4);
    for (const char c : std::string_view("WAVEfmt ")) {
        header.push_back(static_cast<unsigned char>(c));
    }
    putLittleEndian(header, 16, 4);                                // format chunk size
    putLittleEndian(header, 1, 2);                                 // PCM
    putLittleEndian(header, 1, 2);                                 // mono
    putLittleEndian(header, outputRate, 4);                        // frames per second
    putLittleEndian(header, outputRate * sizeof(std::int16_t), 4); // bytes per second
    putLittleEndian(header, sizeof(std::int16_t), 2);              // bytes per frame
    putLittleEndian(header, 16, 2);                                // bits per sample
    for (const char c : std::string_view("data")) {
        header.push_back(static_cast<unsigned char>(c));
    }
    putLittleEndian(header, dataBytes, 4);

    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(to.c_str(), "wb"));
    // The flush brings a late write error to light here, because the deleter closes the file
    // without looking at the result.
    const bool written =
        file && std::fwrite(header.data(), 1, header.size(), file.get()) == header.size() &&
        std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), file.get()) == samples.size() &&
        std::fflush(file.get()) == 0;
    if (!written) {
        throw std::runtime_error("cannot write the audio for the recogniser: " + to.string());
    }
}

} // namespace

std::vector<float> recognizerSamples(const std::filesystem::path& from) {
    const std::vector<std::int16_t> samples = Decoder(from).run();
    std::vector<float> result(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // -32768 becomes -1 and 32767 about 0.99997.
        result[i] = static_cast<float>(samples[i]) / 32768.0F;
    }
    return result;
}

double writeRecognizerWav(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::vector<std::int16_t> samples = Decoder(from).run();
    writeWav(to, samples);
    return static_cast<double>(samples.size()) / outputRate;
}

} // namespace wordlark::SpeechAudio
