/*
 * Records from virtual microphones of a PulseAudio test server and checks the file, the reported
 * levels and the callback for configuration changes. The usual order is start, wait until enough
 * levels have come in, then stop, which gives the file's path, or nullopt when no file was asked
 * for or no audio came. Levels arrive on a capture thread while the test's thread waits in Qt's
 * event loop, so the level log takes a lock. Two tests also load and unload a microphone during a
 * capture.
 */
#include "media_probe.h"
#include "recording/microphone_recorder.h"
#include "recording/recorder_failure.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <unistd.h>
#include <vector>

namespace wordlark {
namespace {

namespace fs = std::filesystem;

// Runs a PulseAudio command of the test server and gives its standard output.
QString pactl(const QStringList& arguments) {
    QProcess process;
    process.start("pactl", arguments);
    process.waitForFinished(5000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Trimmed because load-module prints the new module's index with a line break, and the tests
    // hand that index back to unload-module.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Asks Qt anew on each call, so that polling shows when Qt itself has noticed a device, which can
// be later than the return of pactl.
bool hasInput(const QByteArray& id) {
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    return std::ranges::any_of(inputs, [&](const QAudioDevice& device) { return device.id() == id; });
}

// Levels as the capture thread reports them.
struct LevelLog {
    std::mutex mutex;
    std::vector<float> levels;
    // Starts true and can only turn false, so a single level on the main thread is enough to fail.
    // With no levels at all it stays true.
    bool offMainThread = true;

    // Call this on the test's thread, because the calling thread is remembered as the main one.
    // The callback keeps a pointer to this log, so the log must outlive the capture.
    AudioRecorder::LevelCallback callback() {
        QThread* mainThread = QThread::currentThread();
        return [this, mainThread](float level) {
            const std::lock_guard lock(mutex);
            levels.push_back(level);
            offMainThread = offMainThread && QThread::currentThread() != mainThread;
        };
    }
    std::size_t count() {
        const std::lock_guard lock(mutex);
        return levels.size();
    }
    float loudest() {
        const std::lock_guard lock(mutex);
        return levels.empty() ? 0.0f : *std::ranges::max_element(levels);
    }
};

class MicrophoneRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "run under tests/support/with-services";
        // The folder is not created here: a recording with a file has to create it, and a capture
        // without one must leave the temporary folder empty.
        folder = fs::path(dir.path().toStdString()) / "recordings";
    }

    // Plays the test speech into the null sink that the virtual microphones listen to, and waits for it.
    static void playSpeech() {
        QProcess player;
        player.start("paplay", {qEnvironmentVariable("WORDLARK_TEST_SPEECH")});
        ASSERT_TRUE(player.waitForStarted());
        // Waiting this way keeps Qt's events running during playback, which a blocking
        // waitForFinished would not.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == QProcess::NotRunning; }, 20000));
        ASSERT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    }

    QTemporaryDir dir;
    fs::path folder;
    LevelLog levels;
    // Declared last and so destroyed first, while the log its callback writes to and the temporary
    // folder still exist.
    MicrophoneRecorder recorder;
};

struct Microphone {
    std::optional<AudioInput> input;
    int sampleRate;
    int channels;
};

class RecordingSpeech : public MicrophoneRecorderTest, public ::testing::WithParamInterface<Microphone> {};

TEST_P(RecordingSpeech, GivesAnAacFileAtTheInputFormatWithLevelsWhileSpeechPlays) {
    const Microphone microphone = GetParam();
    const fs::path file = folder / "speech.m4a";
    // The clock runs from before start until after stop, so it also counts the time these two
    // take; the tolerance of 0.35 seconds has to cover that.
    QElapsedTimer clock;
    clock.start();
    recorder.start(microphone.input, file, levels.callback(), [] {});
    playSpeech();
    QTest::qWait(200);
    const auto url = recorder.stop();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;

    ASSERT_EQ(url, file);
    const auto info = testing::probeAudio(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->codec, AV_CODEC_ID_AAC);
    EXPECT_EQ(info->sampleRate, microphone.sampleRate);
    EXPECT_EQ(info->channels, microphone.channels);
    EXPECT_NEAR(info->seconds, seconds, 0.35);
    EXPECT_GT(levels.loudest(), 0.3f);
    EXPECT_TRUE(levels.offMainThread);
    // One level per 2048-frame buffer.
    EXPECT_NEAR(static_cast<double>(levels.count()), info->seconds * microphone.sampleRate / 2048, 3);
}

INSTANTIATE_TEST_SUITE_P(Microphones, RecordingSpeech,
                         ::testing::Values(Microphone{std::nullopt, 48000, 1},
                                           Microphone{AudioInput{"wordlark_stereo_mic", "stereo"}, 44100,
                                                      2}));

TEST_F(MicrophoneRecorderTest, CaptureWithoutAFileGivesLevelsAndNoFile) {
    recorder.start(std::nullopt, std::nullopt, levels.callback(), [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return levels.count() >= 3; }, 3000));
    EXPECT_EQ(recorder.stop(), std::nullopt);
    EXPECT_TRUE(levels.offMainThread);
    EXPECT_TRUE(fs::is_empty(dir.path().toStdString()));
}

TEST_F(MicrophoneRecorderTest, CapturesOneAfterAnotherRunOnOneThread) {
    std::mutex mutex;
    std::set<pid_t> threads;
    for (int i = 0; i < 3; ++i) {
        // The callback holds this counter by reference, so stop must have ended the callbacks
        // before the pass is over.
        std::atomic<int> heard = 0;
        recorder.start(
            std::nullopt, std::nullopt,
            [&](float) {
                const std::lock_guard lock(mutex);
                threads.insert(gettid());
                ++heard;
            },
            [] {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return heard >= 2; }, 3000));
        EXPECT_EQ(recorder.stop(), std::nullopt);
    }
    const std::lock_guard lock(mutex);
    // The thread ids of all three captures go into one set, so a capture that ran on another
    // thread would add a second entry.
    EXPECT_EQ(threads.size(), 1u);
}

TEST_F(MicrophoneRecorderTest, StopRightAfterStartGivesNoneAndLeavesNoFile) {
    const fs::path file = folder / "short.m4a";
    recorder.start(std::nullopt, file, levels.callback(), [] {});
    // Nothing waits for audio after start, so there is no recording to keep and the file must go.
    EXPECT_EQ(recorder.stop(), std::nullopt);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(MicrophoneRecorderTest, StartingWhileCapturingRemovesTheEarlierFile) {
    const fs::path first = folder / "first.m4a";
    const fs::path second = folder / "second.m4a";
    recorder.start(std::nullopt, first, levels.callback(), [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return levels.count() >= 3; }, 3000));
    recorder.start(std::nullopt, second, levels.callback(), [] {});
    // Checked without waiting: the earlier file must be gone by the time the second start returns.
    EXPECT_FALSE(fs::exists(first));
    // The log still holds the first capture's levels, so the wait asks for three more than now; a
    // total of three would be met at once.
    const std::size_t before = levels.count();
    ASSERT_TRUE(QTest::qWaitFor([&] { return levels.count() >= before + 3; }, 3000));
    EXPECT_EQ(recorder.stop(), second);
}

TEST_F(MicrophoneRecorderTest, AnInputThatIsNotConnectedIsUnavailable) {
    try {
        recorder.start(AudioInput{"no_such_microphone", "gone"}, folder / "x.m4a", levels.callback(), [] {});
        FAIL() << "started";
    } catch (const RecorderError& error) {
        EXPECT_EQ(error.failure(), RecorderFailure::inputUnavailable);
    }
    EXPECT_FALSE(fs::exists(folder / "x.m4a"));
    // The failed start leaves nothing running, so stop gives none and does not throw.
    EXPECT_EQ(recorder.stop(), std::nullopt);
}

TEST_F(MicrophoneRecorderTest, UnloadingTheMicrophoneCallsTheConfigurationChangeOnceAndKeepsTheRecording) {
    const QString module = pactl({"load-module", "module-remap-source", "source_name=wordlark_unplugged",
                                  "master=wordlark_speaker.monitor", "channels=1", "channel_map=mono"});
    ASSERT_TRUE(QTest::qWaitFor([] { return hasInput("wordlark_unplugged"); }, 3000));
    int changes = 0;
    bool onMainThread = false;
    const fs::path file = folder / "unplugged.m4a";
    recorder.start(AudioInput{"wordlark_unplugged", "unplugged"}, file, levels.callback(), [&] {
        ++changes;
        onMainThread = QThread::currentThread() == qApp->thread();
    });
    // Some audio must be captured before the microphone goes, or there would be no recording to
    // keep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return levels.count() >= 5; }, 3000));
    pactl({"unload-module", module});
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 3000));
    // Gives a second call time to arrive; a check right after the first could not show that there
    // is only one.
    QTest::qWait(300);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(recorder.stop(), file);
}

TEST_F(MicrophoneRecorderTest, AnotherDeviceComingAndGoingCallsNothing) {
    int changes = 0;
    recorder.start(std::nullopt, std::nullopt, levels.callback(), [&] { ++changes; });
    const QString module = pactl({"load-module", "module-remap-source", "source_name=wordlark_other",
                                  "master=wordlark_speaker.monitor"});
    ASSERT_TRUE(QTest::qWaitFor([] { return hasInput("wordlark_other"); }, 3000));
    pactl({"unload-module", module});
    // The going is awaited like the coming, so Qt has seen both changes before the count is
    // checked.
    ASSERT_TRUE(QTest::qWaitFor([] { return !hasInput("wordlark_other"); }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(recorder.stop(), std::nullopt);
}

} // namespace
} // namespace wordlark
