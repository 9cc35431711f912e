#include "recording/aac_file_writer.h"
#include "transcription/speech_audio.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// From a finished 30-second recording (48 kHz mono AAC) to the 16 kHz mono WAV the recogniser reads.
void recognizerWavOfThirtySeconds(benchmark::State& state) {
    constexpr int sampleRate = 48000;
    QTemporaryDir dir;
    const std::string recording = (dir.path() + "/recording.m4a").toStdString();
    const std::string wav = (dir.path() + "/speech.wav").toStdString();
    {
        std::vector<float> samples(static_cast<std::size_t>(sampleRate) * 30);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = 0.3f * static_cast<float>(std::sin(static_cast<double>(i) * 0.0575));
        }
        wordlark::AacFileWriter writer(recording, sampleRate, 1);
        writer.write(samples.data(), static_cast<std::int64_t>(samples.size()));
        writer.finish();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(wordlark::SpeechAudio::writeRecognizerWav(recording, wav));
    }
}

BENCHMARK(recognizerWavOfThirtySeconds)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
