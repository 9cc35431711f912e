/*
 * Turns interleaved float samples into AAC packets in an MPEG-4 file through FFmpeg. Input is
 * split into one plane per channel, queued in a FIFO and taken out in frames of the encoder's own
 * size, since a caller's buffers need not match it. Each frame gets a running timestamp and goes
 * to the encoder, and the packets that come back go straight to the container. finish() must come
 * last, because it empties the queue and the encoder before the trailer; destroying the writer
 * without it only frees the resources and leaves the file incomplete.
 */
#include "recording/aac_file_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace wordlark {

namespace {

// Frames deinterleaved per step; the capture delivers buffers of this size.
constexpr int chunkFrames = 2048;
// The most channels the AAC encoder has default layouts for.
constexpr int maxChannels = 8;

std::string ffmpegError(int code) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(code, text.data(), text.size());
    return text.data();
}

// Only negative codes count as failures: avformat_write_header, for one, may return 1 on success.
void check(int code, const char* what) {
    if (code < 0) {
        throw std::runtime_error(std::string(what) + ": " + ffmpegError(code));
    }
}

bool takesSampleRate(const AVCodec* codec, int sampleRate) {
    // A codec without a list states no restriction; a list ends with a 0 entry.
    if (codec->supported_samplerates == nullptr) {
        return true;
    }
    for (const int* rate = codec->supported_samplerates; *rate != 0; ++rate) {
        if (*rate == sampleRate) {
            return true;
        }
    }
    return false;
}

} // namespace

AacFileWriter::AacFileWriter(const std::filesystem::path& file, int sampleRate, int channels)
    : channels_(channels) {
    const AVCodec* codec = avcodec_find_encoder_by_name("aac");
    if (codec == nullptr) {
        throw std::runtime_error("FFmpeg has no AAC encoder");
    }
    if (!takesSampleRate(codec, sampleRate)) {
        throw std::runtime_error("the AAC encoder does not support a sample rate of " +
                                 std::to_string(sampleRate) + " Hz");
    }
    // The upper bound also protects write(), whose array of plane pointers has maxChannels
    // entries.
    if (channels < 1 || channels > maxChannels) {
        throw std::runtime_error("the AAC encoder does not support " + std::to_string(channels) +
                                 " channels");
    }
    // The encoder's statistics lines ("Qavg: ...") would otherwise land in the program's log.
    av_log_set_level(AV_LOG_ERROR);
    try {
        check(avformat_alloc_output_context2(&format_, nullptr, "ipod", file.c_str()),
              "cannot prepare the MPEG-4 container");
        stream_ = avformat_new_stream(format_, nullptr);
        codec_ = avcodec_alloc_context3(codec);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (stream_ == nullptr || codec_ == nullptr || frame_ == nullptr || packet_ == nullptr) {
            throw std::runtime_error("out of memory for the AAC encoder");
        }
        codec_->sample_fmt = AV_SAMPLE_FMT_FLTP;
        codec_->sample_rate = sampleRate;
        av_channel_layout_default(&codec_->ch_layout, channels);
        codec_->time_base = {1, sampleRate};
        // Such a container keeps the encoder's configuration in its header, not in the packets;
        // the flag has to be set before the encoder is opened.
        if ((format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        // The default coder's search costs about five times the CPU of the fast one, for speech that a
        // recogniser hears no better.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "aac_coder", "fast", 0);
        const int opened = avcodec_open2(codec_, codec, &options);
        // Freed before the check, so that a failed opening does not leak the options left in it.
        av_dict_free(&options);
        check(opened, "cannot open the AAC encoder");
        check(avcodec_parameters_from_context(stream_->codecpar, codec_), "cannot describe the AAC stream");
        stream_->time_base = codec_->time_base;

        frame_->nb_samples = codec_->frame_size;
        frame_->format = codec_->sample_fmt;
        frame_->sample_rate = sampleRate;
        check(av_channel_layout_copy(&frame_->ch_layout, &codec_->ch_layout),
              "cannot set the channel layout");
        check(av_frame_get_buffer(frame_, 0), "cannot allocate an audio frame");
        // write() leaves less than one encoder frame queued, so this holds that remainder plus a
        // full chunk without growing: with frames of 1024, at most 1023 + 2048 = 3071 of 3072.
        fifo_ = av_audio_fifo_alloc(codec_->sample_fmt, channels, codec_->frame_size + chunkFrames);
        if (fifo_ == nullptr) {
            throw std::runtime_error("out of memory for the AAC encoder");
        }
        planes_.resize(static_cast<std::size_t>(channels) * chunkFrames);

        // Opened only after the encoder is ready, so an earlier failure creates no file.
        check(avio_open(&format_->pb, file.c_str(), AVIO_FLAG_WRITE), "cannot create the recording file");
        check(avformat_write_header(format_, nullptr), "cannot write the recording file's header");
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the members set so far are
        // freed here.
        release();
        throw;
    }
}

AacFileWriter::~AacFileWriter() {
    release();
}

// Works on a half-built writer and after finish(), which leaves `pb` null. The file is closed
// before the context that holds its pointer is freed; `stream_` belongs to that context and goes
// with it.
void AacFileWriter::release() noexcept {
    if (format_ != nullptr && format_->pb != nullptr) {
        avio_closep(&format_->pb);
    }
    avformat_free_context(format_);
    format_ = nullptr;
    avcodec_free_context(&codec_);
    if (fifo_ != nullptr) {
        av_audio_fifo_free(fifo_);
        fifo_ = nullptr;
    }
    av_frame_free(&frame_);
    av_packet_free(&packet_);
}

void AacFileWriter::write(const float* interleaved, std::int64_t frames) {
    if (finished_) {
        throw std::logic_error("the recording file is already finished");
    }
    std::array<void*, maxChannels> planes{};
    for (int channel = 0; channel < channels_; ++channel) {
        // Planes lie one after another, a full chunk apart: channel 1 starts at index 2048 even
        // when the chunk is shorter.
        planes[channel] = planes_.data() + static_cast<std::size_t>(channel) * chunkFrames;
    }
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<std::int64_t>(frames, chunkFrames));
        for (int frame = 0; frame < chunk; ++frame) {
            for (int channel = 0; channel < channels_; ++channel) {
                static_cast<float*>(planes[channel])[frame] = interleaved[frame * channels_ + channel];
            }
        }
        if (av_audio_fifo_write(fifo_, planes.data(), chunk) < chunk) {
            throw std::runtime_error("cannot queue audio for the AAC encoder");
        }
        // Whole frames only; the rest waits for the next chunk or for finish(). With frames of
        // 1024, 5000 frames of input give four and leave 904 queued.
        while (av_audio_fifo_size(fifo_) >= codec_->frame_size) {
            encodeFromFifo(codec_->frame_size);
        }
        interleaved += static_cast<std::ptrdiff_t>(chunk) * channels_;
        frames -= chunk;
        framesWritten_ += chunk;
    }
}

void AacFileWriter::finish() {
    if (finished_) {
        return;
    }
    // Set before the work, so a finish() that failed is not run again and later writes are
    // refused.
    finished_ = true;
    if (av_audio_fifo_size(fifo_) > 0) {
        encodeFromFifo(av_audio_fifo_size(fifo_));
    }
    // A null frame tells the encoder that no input follows, which releases the packets it still
    // holds; they must precede the trailer.
    send(nullptr);
    check(av_write_trailer(format_), "cannot finish the recording file");
    check(avio_closep(&format_->pb), "cannot close the recording file");
}

void AacFileWriter::encodeFromFifo(int frames) {
    // The encoder may still refer to the previous frame's samples; this gives the frame a buffer
    // of its own if so.
    check(av_frame_make_writable(frame_), "cannot reuse the audio frame");
    frame_->nb_samples = frames;
    if (av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame_->data), frames) < frames) {
        throw std::runtime_error("cannot take audio from the encoder's queue");
    }
    // The time base is one sample, so timestamps count frames: 0, 1024, 2048 for frames of 1024.
    frame_->pts = pts_;
    pts_ += frames;
    send(frame_);
}

void AacFileWriter::send(const AVFrame* frame) {
    check(avcodec_send_frame(codec_, frame), "cannot encode audio");
    while (true) {
        const int received = avcodec_receive_packet(codec_, packet_);
        // Either the encoder wants more input or, after the null frame, it is empty. Reading up to
        // this point leaves it ready for the next frame.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return;
        }
        check(received, "cannot encode audio");
        // Writing the header may have changed the stream's time base, so the encoder's timestamps
        // are converted to it.
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        check(av_interleaved_write_frame(format_, packet_), "cannot write the recording file");
    }
}

} // namespace wordlark
