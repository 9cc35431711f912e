/*
 * Opens a media file with libavformat and gives tests its codec, sample rate, channel count and
 * length, or nullopt when it cannot be read or has no audio stream.
 */
#pragma once

#include <filesystem>
#include <optional>

extern "C" {
#include <libavformat/avformat.h>
}

namespace wordlark::testing {

// What FFmpeg reads back from a media file's first audio stream.
struct AudioStreamInfo {
    AVCodecID codec = AV_CODEC_ID_NONE;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;
};

inline std::optional<AudioStreamInfo> probeAudio(const std::filesystem::path& file) {
    AVFormatContext* format = nullptr;
    // On failure FFmpeg frees the context itself, so there is nothing to close.
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) {
        return std::nullopt;
    }
    std::optional<AudioStreamInfo> info;
    const int index = avformat_find_stream_info(format, nullptr) >= 0
                          ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)
                          : -1;
    if (index >= 0) {
        const AVStream* stream = format->streams[index];
        // Copied out before the context that owns the stream is closed. The duration is the whole
        // file's, in millionths of a second: 1500000 becomes 1.5.
        info = AudioStreamInfo{stream->codecpar->codec_id, stream->codecpar->sample_rate,
                               stream->codecpar->ch_layout.nb_channels,
                               static_cast<double>(format->duration) / AV_TIME_BASE};
    }
    avformat_close_input(&format);
    return info;
}

} // namespace wordlark::testing
