/*
 * Times AAC encoding by pushing one sine-tone buffer, filled before timing begins, through a
 * single writer that stays open across the iterations; finishing the file falls outside the timed
 * loop.
 */
#include "recording/aac_file_writer.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// CPU time for one second of 48 kHz audio, delivered as the capture delivers it (2048-frame buffers):
// 10 ms per iteration is 1 % of one core.
void encodeOneSecond(benchmark::State& state) {
    constexpr int sampleRate = 48000;
    constexpr int bufferFrames = 2048;
    const int channels = static_cast<int>(state.range(0));
    std::vector<float> buffer(static_cast<std::size_t>(bufferFrames) * channels);
    for (int frame = 0; frame < bufferFrames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            // Samples are interleaved by frame; channel 1 runs at twice the frequency of channel
            // 0, so stereo input is not two equal channels.
            buffer[static_cast<std::size_t>(frame * channels + channel)] =
                0.3f * static_cast<float>(std::sin(frame * 0.0575 * (channel + 1)));
        }
    }
    QTemporaryDir dir;
    wordlark::AacFileWriter writer((dir.path() + "/bench.m4a").toStdString(), sampleRate, channels);
    std::int64_t carried = 0;
    for (auto _ : state) {
        // 48000 is no multiple of 2048: the first iteration writes 23 buffers and carries 896
        // frames over, the third writes 24.
        for (carried += sampleRate; carried >= bufferFrames; carried -= bufferFrames) {
            writer.write(buffer.data(), bufferFrames);
        }
    }
    writer.finish();
    state.SetLabel(channels == 1 ? "48 kHz mono, per second of audio" : "48 kHz stereo, per second of audio");
}

BENCHMARK(encodeOneSecond)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
