/*
 * Runs the whisper model wrapper and the recognizer built on it against a tiny model file written
 * to disk. The first group of tests loads and calls the model directly. The second goes through
 * the recognizer, whose model file, keep time and free memory come from callbacks that read
 * fixture fields, so a test steers it by changing a field. Audio is either generated silence or a
 * clip named by an environment variable. Several checks are time limits, so they depend on work
 * being stopped early and not merely on an error being thrown.
 */
#include "support/fake_log.h"
#include "support/tiny_whisper_model.h"
#include "support/wait_for.h"
#include "transcription/built_in_recognizer.h"
#include "transcription/speech_audio.h"
#include "transcription/speech_transcription.h"
#include "transcription/whisper_model.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace wordlark {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A 16 kHz mono 16-bit WAV file of `seconds` of silence.
void writeSilence(const fs::path& file, int seconds) {
    // Two seconds give 32,000 samples and 64,000 data bytes. The 300 seconds used below give
    // 9,600,000 bytes, well within 32 bits.
    const std::uint32_t samples = 16000U * static_cast<std::uint32_t>(seconds);
    const std::uint32_t bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the first `size` bytes of the value as they lie in memory, which gives the
    // little-endian fields WAV requires only on a little-endian machine.
    const auto put = [&](std::uint32_t value, int size) {
        out.write(reinterpret_cast<const char*>(&value), size);
    };
    out << "RIFF";
    // The RIFF size leaves out its own eight leading bytes: the remaining 36 header bytes plus the
    // data, so 64,036 for two seconds.
    put(36 + bytes, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(16000, 4);
    put(32000, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(bytes, 4);
    const std::vector<char> zeros(bytes, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// An unset variable gives an empty path, so tests that use the clip need the variable to be set.
fs::path speechFile() {
    return qEnvironmentVariable("WORDLARK_TEST_SPEECH").toStdString();
}

bool isNormalized(const std::string& text) {
    // The empty check must come first, because front() and back() are undefined on an empty
    // string.
    return !text.empty() && text.front() != ' ' && text.back() != ' ' &&
           text.find("  ") == std::string::npos && text.find('\n') == std::string::npos;
}

// The model is written once for each test suite and shared by its tests, while `dir` is new for
// every test. Tests must therefore leave the shared model unchanged and put their own files in
// `dir`.
class TinyModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder must exist before model() is called, since model() dereferences this pointer
        // to build its path.
        folder = new QTemporaryDir;
        fakes::writeTinyWhisperModel(model());
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static fs::path model() { return fs::path(folder->path().toStdString()) / "ggml-tiny-test.bin"; }
    fs::path file(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }

    static QTemporaryDir* folder;
    QTemporaryDir dir;
};

QTemporaryDir* TinyModelTest::folder = nullptr;

using WhisperModelTest = TinyModelTest;

TEST_F(WhisperModelTest, ABrokenModelFileIsAnErrorNamingTheFileAndStaysInPlace) {
    std::ifstream in(model(), std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cases fail at different depths: half a model, its first 20 bytes, text that is no model,
    // and no bytes at all.
    const std::vector<Case> cases{
        {"cut.bin", whole.substr(0, whole.size() / 2)},
        {"header-only.bin", whole.substr(0, 20)},
        {"text.bin", "this is not a model\n"},
        {"empty.bin", ""},
    };
    const std::atomic<bool> abort{false};
    for (const Case& broken : cases) {
        const fs::path path = file(broken.name);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before load() opens the file.
        std::ofstream(path, std::ios::binary) << broken.bytes;
        try {
            WhisperModel::load(path, abort);
            ADD_FAILURE() << broken.name << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
        EXPECT_TRUE(fs::exists(path)) << broken.name;
    }
    EXPECT_THROW(WhisperModel::load(file("missing.bin"), abort), std::runtime_error);
}

// Times two simultaneous hearings of the clip and uses that duration as the yardstick for both
// aborts, so the limits scale with the speed of the machine.
TEST_F(WhisperModelTest, TwoHearingsShareOneModelAtOnceAndAnAbortEndsAHearingEarly) {
    const std::atomic<bool> keepGoing{false};
    const std::unique_ptr<WhisperModel> loaded = WhisperModel::load(model(), keepGoing);
    const std::vector<float> samples = SpeechAudio::recognizerSamples(speechFile());

    QElapsedTimer clock;
    clock.start();
    std::vector<std::string> main;
    std::vector<std::string> second;
    // The second hearing runs on its own thread against the same model object while this thread
    // does the first. Each writes to its own vector, and join() comes before the clock is read so
    // that `full` covers both.
    std::jthread other([&] { second = loaded->hear({samples, "ko", "Claude, GitHub", 1}, keepGoing); });
    main = loaded->hear({samples, "ko", "", 1}, keepGoing);
    other.join();
    const qint64 full = clock.elapsed();

    // Aborted before it starts, a hearing does no work; aborted during one, it stops before the end.
    std::atomic<bool> abort{true};
    clock.restart();
    EXPECT_THROW(loaded->hear({samples, "ko", "", 2}, abort), std::runtime_error);
    EXPECT_LT(clock.elapsed(), full / 4);

    // The flag must be cleared before the next hearing, or it would end at once like the previous
    // one and the abort midway would go untested.
    abort = false;
    const std::vector<float> long_(16000 * 300, 0.01F);
    std::jthread stopper([&] {
        std::this_thread::sleep_for(200ms);
        abort = true;
    });
    clock.restart();
    EXPECT_THROW(loaded->hear({long_, "ko", "", 2}, abort), std::runtime_error);
    stopper.join();
    // Five minutes of audio are ten windows, each costing about what the whole clip above did.
    EXPECT_LT(clock.elapsed(), 200 + 2 * full);
}

class BuiltInRecognizerTest : public TinyModelTest {
protected:
    // The callbacks capture the fixture and not copies of its fields, so changes made after
    // construction still reach the recognizer. It must not outlive the fixture; the tests hold it
    // in a local variable for that reason.
    BuiltInRecognizerSettings settings() {
        return {{[this]() -> std::optional<fs::path> { return modelFile; },
                 [this] {
                     return downloading;
                 }},
                [this] { return keep; },
                [this] { return memory; },
                2};
    }

    std::optional<fs::path> modelFile = model();
    bool downloading = false;
    std::chrono::milliseconds keep = 10min;
    std::optional<std::uint64_t> memory;
    fakes::FakeLog log;
};

TEST_F(BuiltInRecognizerTest, SaysWhetherItHasAModel) {
    BuiltInRecognizer recognizer(settings(), log);
    EXPECT_EQ(recognizer.availability("ko-KR"), RecognizerAvailability::available);
    EXPECT_EQ(recognizer.availability("KO"), RecognizerAvailability::languageUnavailable);
    // The same recognizer gives a new answer after each field change, so availability has to be
    // asked for afresh and not remembered from construction.
    modelFile.reset();
    EXPECT_EQ(recognizer.availability("ko-KR"), RecognizerAvailability::modelMissing);
    downloading = true;
    EXPECT_EQ(recognizer.availability("ko-KR"), RecognizerAvailability::modelDownloading);
}

TEST_F(BuiltInRecognizerTest, HearsSpeechAndSilenceThroughBothRecognisers) {
    BuiltInRecognizer recognizer(settings(), log);
    writeSilence(file("silence.wav"), 2);
    for (const fs::path& recording : {speechFile(), file("silence.wav")}) {
        const TranscriptionOutcome outcome = fakes::waitFor(SpeechTranscription::transcribe(
            recognizer, log, recording, "ko-KR", std::vector<std::string>{"Claude", "GitHub"}));
        ASSERT_EQ(outcome.kind, TranscriptionOutcome::Kind::finished) << recording;
        // What an empty model hears is not predictable; its form is.
        if (outcome.transcript.kind == Transcript::Kind::transcript) {
            EXPECT_TRUE(isNormalized(outcome.transcript.text)) << outcome.transcript.text;
            // The streamed `*outcome.second` is evaluated only when the expectation fails, and it
            // can fail only if a second text exists, so an empty optional is never dereferenced.
            EXPECT_TRUE(!outcome.second || isNormalized(*outcome.second)) << *outcome.second;
        } else {
            EXPECT_EQ(outcome.second, std::nullopt);
        }
    }
    EXPECT_TRUE(recognizer.isLoaded());
    // A successful run may log only at the standard level; one warning or error line fails the
    // test.
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.level, LogLevel::standard) << line.message;
    }
}

TEST_F(BuiltInRecognizerTest, LoadsWhileTheUserSpeaksAndReleasesTheModelAfterItsTime) {
    keep = 300ms;
    BuiltInRecognizer recognizer(settings(), log);
    QSignalSpy loaded(&recognizer, &BuiltInRecognizer::loadEnded);
    QSignalSpy released(&recognizer, &BuiltInRecognizer::released);
    EXPECT_FALSE(recognizer.isLoaded());
    recognizer.warmUp();
    // A second warm-up while the first load is under way must join it, which the single loadEnded
    // signal checks.
    recognizer.warmUp();
    ASSERT_TRUE(loaded.wait(30'000));
    EXPECT_TRUE(recognizer.isLoaded());
    EXPECT_EQ(loaded.count(), 1);

    // A hearing keeps the model for another while; then it goes.
    writeSilence(file("silence.wav"), 1);
    fakes::waitFor(
        SpeechTranscription::transcribe(recognizer, log, file("silence.wav"), "ko-KR", std::nullopt));
    // Still one load in total: the hearing used the model already in memory.
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_TRUE(recognizer.isLoaded());
    ASSERT_TRUE(released.wait(5'000));
    EXPECT_FALSE(recognizer.isLoaded());
}

TEST_F(BuiltInRecognizerTest, AModelLargerThanTheFreeMemoryIsNotLoaded) {
    // 64 MiB is 67,108,864 bytes, reported as the free memory and expected to be too little for
    // the model.
    memory = 64 * 1024 * 1024;
    BuiltInRecognizer recognizer(settings(), log);
    try {
        fakes::waitFor(SpeechTranscription::transcribe(recognizer, log, speechFile(), "ko-KR", std::nullopt));
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("not enough memory"), std::string::npos) << error.what();
        // The message has to name the model file as well as the reason, and the refusal must leave
        // that file on disk.
        EXPECT_NE(std::string(error.what()).find(model().string()), std::string::npos) << error.what();
    }
    EXPECT_FALSE(recognizer.isLoaded());
    EXPECT_TRUE(fs::exists(model()));
}

TEST_F(BuiltInRecognizerTest, ACancelledHearingEndsAtOnceAndTheProgramCanQuitDuringOne) {
    auto recognizer = std::make_unique<BuiltInRecognizer>(settings(), log);
    // Five minutes of audio are ten windows of the encoder, several seconds of work for this model. The
    // library looks at its abort flag between windows and decoding steps, not inside a window.
    writeSilence(file("long.wav"), 300);
    const auto speech = fakes::waitFor(recognizer->prepare(file("long.wav")));
    // Loading first keeps the load time out of the limits measured below. The spy is attached
    // after this call, so the test also relies on loadEnded arriving later through the event loop.
    recognizer->warmUp();
    QSignalSpy loaded(recognizer.get(), &BuiltInRecognizer::loadEnded);
    ASSERT_TRUE(loaded.wait(30'000));

    auto cancellation = std::make_shared<Cancellation>();
    // The token is the timer's context object, so the callback is dropped if the token is
    // destroyed first. The timer fires on this thread, which needs waitFor to keep the event loop
    // running.
    QTimer::singleShot(300, cancellation.get(), [&] { cancellation->cancel(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(fakes::waitFor(recognizer->hear(speech, "ko-KR", {}, cancellation)), std::runtime_error);
    // Cancelling comes at 300 ms, which leaves about 2200 ms for the window in progress to finish.
    EXPECT_LT(clock.elapsed(), 2500);

    // Quitting during a hearing stops it and waits for its thread.
    auto running = recognizer->hear(speech, "ko-KR", {}, std::make_shared<Cancellation>());
    QTest::qWait(300);
    clock.restart();
    // Destroys the recognizer while `running` still holds the unfinished hearing. The destructor
    // must return within the limit even though nobody cancelled the token.
    recognizer.reset();
    EXPECT_LT(clock.elapsed(), 2500);
}

} // namespace
} // namespace wordlark
