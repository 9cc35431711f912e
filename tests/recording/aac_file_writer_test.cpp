/*
 * Exercises the AAC writer and the audio sink above it with generated samples and files in
 * temporary folders. The writer tests encode a tone and let FFmpeg probe the finished file. The
 * sink tests pass interleaved buffers to receive, collect the levels given to the callback, and
 * check what finish returns or throws and whether the file is still there. Lengths are counted in
 * frames, one sample per channel, so a stereo buffer holds twice as many floats as frames.
 */
#include "media_probe.h"
#include "recording/aac_file_writer.h"
#include "recording/audio_sink.h"

#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <numbers>
#include <sys/resource.h>
#include <vector>

namespace wordlark {
namespace {

namespace fs = std::filesystem;

// Interleaved frames of a 440 Hz tone of amplitude `amplitude` on every channel.
std::vector<float> tone(int sampleRate, int channels, int frames, float amplitude) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
    for (int frame = 0; frame < frames; ++frame) {
        // The product starts with a double, so dividing by sampleRate is not an integer division,
        // which would flatten the tone to steps.
        const auto value =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * 440 * frame / sampleRate));
        for (int channel = 0; channel < channels; ++channel) {
            samples[static_cast<std::size_t>(frame) * channels + channel] = value;
        }
    }
    return samples;
}

fs::path folderOf(const QTemporaryDir& dir) {
    return dir.path().toStdString();
}

struct Format {
    int sampleRate;
    int channels;
};

class AacFileWriterFormats : public ::testing::TestWithParam<Format> {};

TEST_P(AacFileWriterFormats, FfmpegReadsBackAacAtTheInputRateChannelsAndDuration) {
    const auto [sampleRate, channels] = GetParam();
    QTemporaryDir dir;
    const fs::path file = folderOf(dir) / "tone.m4a";
    // One and a half seconds: 72000 frames at 48000 Hz, 66150 at 44100 Hz. The rates tested are
    // even, so the integer division loses nothing.
    const std::vector<float> samples = tone(sampleRate, channels, sampleRate * 3 / 2, 0.5f);
    {
        AacFileWriter writer(file, sampleRate, channels);
        // Chunks of the capture's size and a ragged one, which the sample queue must even out.
        writer.write(samples.data(), 2048);
        writer.write(samples.data() + 2048 * channels, 1000);
        // The offset is in floats, so frames are multiplied by the channels; the length is in
        // frames, so the float count is divided by them. At 16000 Hz mono this leaves 24000 - 3048
        // = 20952 frames.
        writer.write(samples.data() + 3048 * channels,
                     static_cast<std::int64_t>(samples.size()) / channels - 3048);
        writer.finish();
        EXPECT_EQ(writer.framesWritten(), sampleRate * 3 / 2);
    }
    const auto info = testing::probeAudio(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->codec, AV_CODEC_ID_AAC);
    EXPECT_EQ(info->sampleRate, sampleRate);
    EXPECT_EQ(info->channels, channels);
    EXPECT_NEAR(info->seconds, 1.5, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Formats, AacFileWriterFormats,
                         ::testing::Values(Format{48000, 1}, Format{48000, 2}, Format{44100, 2},
                                           Format{16000, 1}));

TEST(AacFileWriter, ASampleRateTheEncoderRejectsIsAClearError) {
    QTemporaryDir dir;
    try {
        AacFileWriter writer(folderOf(dir) / "odd.m4a", 45000, 1);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The message must name the rejected rate, so an unrelated runtime error does not pass.
        EXPECT_NE(std::string(error.what()).find("45000 Hz"), std::string::npos) << error.what();
    }
}

TEST(AudioSink, LevelComesFromTheFirstChannelOnly) {
    std::vector<float> levels;
    AudioSink sink(nullptr, std::nullopt, [&](float level) { levels.push_back(level); });
    // First channel silent, second loud; then first channel at -20 dBFS (RMS 0.1), second silent.
    std::vector<float> quietFirst(2048 * 2, 0.0f);
    std::vector<float> loudFirst(2048 * 2, 0.0f);
    for (std::size_t frame = 0; frame < 2048; ++frame) {
        quietFirst[frame * 2 + 1] = 0.9f;
        // Samples of +0.1 and -0.1 all square to 0.01, which makes the RMS 0.1.
        loudFirst[frame * 2] = frame % 2 == 0 ? 0.1f : -0.1f;
    }
    sink.receive(quietFirst, 2);
    sink.receive(loudFirst, 2);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], 0.0f);
    // 20 * log10(0.1) is -20 dB, and on a scale from -60 to 0 dB that is 40 / 60.
    EXPECT_NEAR(levels[1], 2.0f / 3.0f, 1e-3);
    EXPECT_EQ(sink.finish(), std::nullopt);
}

TEST(AudioSink, ARecordingWithoutAudioIsRemovedAndGivesNone) {
    QTemporaryDir dir;
    const fs::path file = folderOf(dir) / "empty.m4a";
    AudioSink sink(std::make_unique<AacFileWriter>(file, 48000, 1), file, [](float) {});
    EXPECT_EQ(sink.finish(), std::nullopt);
    EXPECT_FALSE(fs::exists(file));
}

// Makes writes beyond `bytes` fail in this process (as on a full disk) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // A write past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write fails with an error that the code under test can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit is lowered; the hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so there is no moment in which a large
        // write would end the process.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST(AudioSink, AWriteErrorStopsWritingKeepsLevelsAndIsThrownAtFinish) {
    QTemporaryDir dir;
    const fs::path file = folderOf(dir) / "full.m4a";
    int levelCount = 0;
    AudioSink sink(std::make_unique<AacFileWriter>(file, 48000, 1), file, [&](float) { ++levelCount; });
    const std::vector<float> buffer = tone(48000, 1, 2048, 0.5f);
    // 300 buffers of 2048 frames are 12.8 seconds of audio, far more than the 1000 bytes allowed
    // below can hold.
    constexpr int buffers = 300;
    {
        // The writer has already created the file, so the limit is counted from its present size.
        const FileSizeLimit limit(fs::file_size(file) + 1000);
        for (int i = 0; i < buffers; ++i) {
            sink.receive(buffer, 1);
        }
        // The loop above runs through without an exception; the write error comes out only here,
        // while the limit still holds.
        EXPECT_THROW(sink.finish(), std::runtime_error);
    }
    EXPECT_EQ(levelCount, buffers);
    sink.discard();
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace wordlark
