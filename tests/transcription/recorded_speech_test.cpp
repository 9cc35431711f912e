/*
 * Plays a speech clip through the sound server, records it with the real recorder and transcribes
 * the recording with a scripted recognizer. It then checks both ends: the text that comes back is
 * tidied, and the audio handed to the recognizer has the right length, format and loudness. The
 * recorder must be running before playback starts, and the environment must name a sound server.
 */
#include "recording/microphone_recorder.h"
#include "support/fake_log.h"
#include "support/fake_whisper.h"
#include "support/wait_for.h"
#include "transcription/speech_transcription.h"
#include "transcription/whisper_recognizer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace wordlark {
namespace {

namespace fs = std::filesystem;

// Speech played into the virtual microphone, recorded to AAC and handed to the (fake) recogniser.
TEST(RecordedSpeech, ReachesTheRecogniserAsSpeechAndComesBackAsANormalisedTranscript) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "run under tests/support/with-services";
    QTemporaryDir dir;
    QTemporaryDir runtime;
    // Runtime directories are expected to be accessible to their owner only, so the permissions
    // are replaced and not added to.
    fs::permissions(runtime.path().toStdString(), fs::perms::owner_all, fs::perm_options::replace);
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());

    MicrophoneRecorder recorder;
    const fs::path file = fs::path(dir.path().toStdString()) / "speech.m4a";
    QElapsedTimer clock;
    clock.start();
    // The clock starts just before recording and is read just after stop(), so `seconds` slightly
    // overstates the recorded time; the tolerance below absorbs that.
    recorder.start(
        std::nullopt, file, [](float) {}, [] {});
    QProcess player;
    player.start("paplay", {qEnvironmentVariable("WORDLARK_TEST_SPEECH")});
    QTest::qWait(1500);
    const auto recorded = recorder.stop();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;
    player.kill();
    player.waitForFinished();
    ASSERT_EQ(recorded, file);

    fakes::FakeWhisper whisper;
    whisper.addModel("base");
    // The scripted output has leading spaces, line breaks and a double space. The expected
    // transcript has single spaces only, so the clean-up must happen on the way back.
    whisper.install("printf ' 안녕하세요.\\n 오늘은  날씨가 좋습니다.\\n'", "true");
    fakes::FakeLog log;
    WhisperRecognizer recognizer({whisper.command(), whisper.modelSource()});
    const TranscriptionOutcome outcome =
        fakes::waitFor(SpeechTranscription::transcribe(recognizer, log, file, "ko-KR", std::nullopt));
    qputenv("XDG_RUNTIME_DIR", previousRuntime);
    EXPECT_EQ(outcome, TranscriptionOutcome::finished(
                           Transcript::transcript("안녕하세요. 오늘은 날씨가 좋습니다."), std::nullopt));

    // What the recogniser was given: the whole recording, 16-bit samples at 16 kHz, and not silence.
    const auto calls = whisper.calls();
    ASSERT_EQ(calls.size(), 1u);
    std::ifstream in(calls[0].audio, std::ios::binary);
    const std::string wav{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(wav.size(), 44u);
    // A 44-byte header comes before two-byte samples. A recording of 1.5 seconds would be 24,000
    // samples in a file of 48,044 bytes.
    const std::size_t samples = (wav.size() - 44) / 2;
    EXPECT_NEAR(static_cast<double>(samples) / 16000, seconds, 0.3);
    int loudest = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        std::int16_t sample = 0;
        // Copying the bytes avoids reading a 16-bit value through a pointer that may not be
        // aligned for it.
        std::memcpy(&sample, wav.data() + 44 + 2 * i, sizeof sample);
        // As an int, even the lowest sample, -32768, has a positive counterpart.
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    // Full scale is 32,767, so the peak must exceed roughly nine percent of it, which near-silence
    // would not reach.
    EXPECT_GT(loudest, 3000);
}

} // namespace
} // namespace wordlark
