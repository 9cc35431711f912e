/*
 * Runs SpeechTranscription::transcribe from a real AAC recording to its outcome, with a fake
 * whisper command whose two shell snippets play the main hearing and the second one. The fixture
 * gives each test a runtime directory, a recording and an installed model; a test then scripts the
 * command, transcribes through a new recogniser and compares the outcome, the log lines and the
 * calls the fake noted. The calls of the two hearings are told apart by --prompt, which only the
 * second carries. The last two tests check the language and white-space helpers by themselves.
 */
#include "platform/temporary_folder.h"
#include "recording/aac_file_writer.h"
#include "support/fake_log.h"
#include "support/fake_whisper.h"
#include "support/wait_for.h"
#include "transcription/speech_transcription.h"
#include "transcription/whisper_recognizer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace wordlark {
namespace {

namespace fs = std::filesystem;
using Outcome = TranscriptionOutcome;

// A second of a 440 Hz tone, recorded as the recorder would.
void writeRecording(const fs::path& file, int sampleRate, int channels) {
    // Interleaved samples, one float per channel and frame: 48000 Hz in stereo makes 96000 floats.
    std::vector<float> samples(static_cast<std::size_t>(sampleRate) * channels);
    for (int frame = 0; frame < sampleRate; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            // Channels of one frame lie side by side: frame 1, channel 1 in stereo is sample 3.
            // They all get the same value.
            samples[static_cast<std::size_t>(frame * channels + channel)] =
                0.3f * static_cast<float>(std::sin(frame * 2 * 3.14159265 * 440 / sampleRate));
        }
    }
    AacFileWriter writer(file, sampleRate, channels);
    // The length is given in frames, not floats: 48000 for the 96000 stereo samples.
    writer.write(samples.data(), sampleRate);
    writer.finish();
}

// A file that cannot be opened gives an empty string, which the caller's check of the size
// catches.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes from the last byte to the first, so that the highest offset ends up most significant: 80 3E
// 00 00 gives 0x3E80, which is 16000. The caller makes sure that the bytes are there, and size is
// at most 4.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // Without the cast a byte from 0x80 up could be sign-extended where char is signed, and
        // set all the higher bits.
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Compares whole arguments, so the same characters inside a longer argument do not count.
bool hasArgument(const fakes::FakeWhisper::Call& call, std::string_view argument) {
    return std::ranges::find(call.arguments, argument) != call.arguments.end();
}

class SpeechTranscriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The XDG base directory specification wants the runtime directory open to its owner
        // alone; replace drops any bits for group and others.
        fs::permissions(runtime.path().toStdString(), fs::perms::owner_all, fs::perm_options::replace);
        // The environment is shared by the whole test process, so the old value is kept for
        // TearDown.
        previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        writeRecording(recording, 48000, 2);
        whisper.addModel("small");
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", previousRuntime); }

    // The recogniser is built from the settings at the time of the call, so a test can change them
    // first. An exception from the transcription comes out of waitFor, which the tests of failures
    // rely on.
    Outcome transcribe(std::optional<std::vector<std::string>> contextTerms) {
        WhisperRecognizer recognizer(settings);
        return fakes::waitFor(
            SpeechTranscription::transcribe(recognizer, log, recording, "ko-KR", std::move(contextTerms)));
    }

    QTemporaryDir runtime;
    QByteArray previousRuntime;
    QTemporaryDir dir;
    // Has to stay below dir, whose path its initialiser reads.
    fs::path recording = fs::path(dir.path().toStdString()) / "recording.m4a";
    fakes::FakeWhisper whisper;
    fakes::FakeLog log;
    // Has to stay below whisper for the same reason. The limit of 20 seconds is longer than the 10
    // seconds some tests allow, so those cannot pass just because the limit struck.
    WhisperSettings settings{whisper.command(), whisper.modelSource(), std::chrono::seconds(20), 0};
    const std::vector<std::string> terms{"Claude", "GitHub"};
};

TEST_F(SpeechTranscriptionTest, BothHearingsAreNormalisedAndTheSecondGetsTheTermsAsPrompt) {
    // Raw strings hand the backslashes to the shell's printf, which turns them into line breaks
    // and tabs. The first script is the main hearing, the second the one with the prompt.
    whisper.install(R"(printf '  안녕하세요\n\n 오늘은   날씨가\t좋습니다 \n')",
                    R"(printf ' Claude로\n좋습니다\n')");
    EXPECT_EQ(
        transcribe(terms),
        Outcome::finished(Transcript::transcript("안녕하세요 오늘은 날씨가 좋습니다"), "Claude로 좋습니다"));
    EXPECT_TRUE(log.lines.empty());

    const auto calls = whisper.calls();
    ASSERT_EQ(calls.size(), 2u);
    // The calls are looked up by their arguments, so the test does not depend on which process
    // started first.
    const auto second =
        std::ranges::find_if(calls, [](const auto& call) { return hasArgument(call, "--prompt"); });
    const auto main =
        std::ranges::find_if(calls, [](const auto& call) { return !hasArgument(call, "--prompt"); });
    ASSERT_NE(second, calls.end());
    ASSERT_NE(main, calls.end());
    const fs::path model = whisper.dataFolder() / "models" / "ggml-small.bin";
    // The name of the audio file is known only from the call: it follows -f, at index 3. Expecting
    // it in both calls also proves that the two hearings read one shared copy.
    const std::string wav = main->arguments.at(3);
    EXPECT_EQ(main->arguments,
              (std::vector<std::string>{"-m", model.string(), "-f", wav, "-l", "ko", "-nt", "-np"}));
    EXPECT_EQ(second->arguments, (std::vector<std::string>{"-m", model.string(), "-f", wav, "-l", "ko", "-nt",
                                                           "-np", "--prompt", "Claude, GitHub"}));

    // The recogniser read a 16 kHz mono 16-bit copy of the second of audio, kept in the private temporary
    // folder and removed afterwards.
    EXPECT_EQ(fs::path(wav).parent_path(), userTemporaryFolder());
    EXPECT_FALSE(fs::exists(wav));
    // The file at wav is gone by now, so the bytes are read from the copy the fake kept.
    const std::string audio = readAll(main->audio);
    // A plain WAV header takes 44 bytes. The fields read below are the channels at 22, the sample
    // rate at 24, the bits per sample at 34 and the data length in bytes at 40.
    ASSERT_GE(audio.size(), 44u);
    EXPECT_EQ(audio.substr(0, 4), "RIFF");
    EXPECT_EQ(littleEndian(audio, 22, 2), 1u);
    EXPECT_EQ(littleEndian(audio, 24, 4), 16000u);
    EXPECT_EQ(littleEndian(audio, 34, 2), 16u);
    // Two bytes a sample at 16000 samples a second: 32000 bytes make 1.0. The tolerance of 0.05
    // leaves room for 800 samples that AAC coding may add or drop.
    EXPECT_NEAR(static_cast<double>(littleEndian(audio, 40, 4)) / 2 / 16000, 1.0, 0.05);
}

TEST_F(SpeechTranscriptionTest, SilenceIsNothingHeardWithoutWaitingForTheSecond) {
    // The main hearing prints only white space, while the second would run for 30 seconds.
    whisper.install("printf ' \\n\\n'", "exec sleep 30");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(transcribe(terms), Outcome::finished(Transcript::nothingHeard(), std::nullopt));
    // Less than both the sleep and the 20-second limit, so it holds only if the second hearing is
    // cut short.
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SpeechTranscriptionTest, AFailingSecondLeavesTheMainTextAndOneLogLine) {
    whisper.install("echo 안녕하세요", "echo 'model went away' >&2; exit 3");
    EXPECT_EQ(transcribe(terms), Outcome::finished(Transcript::transcript("안녕하세요"), std::nullopt));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].category, "transcription");
    EXPECT_EQ(log.lines[0].level, LogLevel::error);
    // The message joins the exit status with what the command wrote to its error output, without
    // the line break at its end.
    EXPECT_EQ(log.lines[0].message, "둘째 받아쓰기 실패: whisper-cli failed with status 3: model went away");
}

TEST_F(SpeechTranscriptionTest, ASecondWithoutWordsIsAbsent) {
    // The command `true` succeeds and prints nothing, so this is no failure and nothing is logged.
    whisper.install("echo 안녕하세요", "true");
    EXPECT_EQ(transcribe(terms), Outcome::finished(Transcript::transcript("안녕하세요"), std::nullopt));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SpeechTranscriptionTest, WithoutTermsNoSecondProcessRuns) {
    whisper.install("echo 안녕하세요", "echo second");
    // No list and an empty list must behave alike.
    for (const auto& noTerms :
         {std::optional<std::vector<std::string>>(), std::optional(std::vector<std::string>{})}) {
        EXPECT_EQ(transcribe(noTerms), Outcome::finished(Transcript::transcript("안녕하세요"), std::nullopt));
    }
    const auto calls = whisper.calls();
    // Two transcriptions, one process each.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(std::ranges::none_of(calls, [](const auto& call) { return hasArgument(call, "--prompt"); }));
}

TEST_F(SpeechTranscriptionTest, AnUnreadableRecordingThrowsBeforeAnyHearing) {
    whisper.install("echo 안녕하세요", "echo second");
    // The temporary stream closes at the end of the statement, so the new content is in the file
    // before the transcription opens it.
    std::ofstream(recording, std::ios::trunc) << "not audio at all";
    EXPECT_THROW(transcribe(terms), std::runtime_error);
    fs::remove(recording);
    EXPECT_THROW(transcribe(terms), std::runtime_error);
    EXPECT_TRUE(whisper.calls().empty());
    // A failed conversion must leave no partial copy behind.
    EXPECT_TRUE(fs::is_empty(userTemporaryFolder()));
}

TEST_F(SpeechTranscriptionTest, AFailingMainThrowsAfterTheSecondEnded) {
    whisper.install("echo 'out of memory' >&2; exit 1", "exec sleep 30");
    QElapsedTimer clock;
    clock.start();
    try {
        transcribe(terms);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "whisper-cli failed with status 1: out of memory");
    }
    // The second hearing would sleep for 30 seconds, so the error came without waiting that out.
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SpeechTranscriptionTest, AHangingRecogniserIsStoppedAtItsLimitAndTheMainFailureThrown) {
    whisper.install("exec sleep 30", "exec sleep 30");
    settings.baseLimit = std::chrono::milliseconds(300);
    // The limit grows with the audio: 300 ms + 0.2 × 1 s = 500 ms.
    settings.limitPerAudioSecond = 0.2;
    QElapsedTimer clock;
    clock.start();
    try {
        transcribe(terms);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // Only the first digits are compared, because the decoded length can differ slightly from
        // a second: 1.02 s would give 504 ms.
        EXPECT_TRUE(std::string(error.what()).starts_with("whisper-cli gave no answer within 50"))
            << error.what();
    }
    // 300 ms, and 200 ms more for the second of audio.
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_LT(clock.elapsed(), 10'000);
}

TEST_F(SpeechTranscriptionTest, WithoutAModelNothingRunsAndWithoutTheCommandTheHearingFails) {
    whisper.install("echo 안녕하세요", "echo second");
    // Takes away the model SetUp installed.
    fs::remove(whisper.dataFolder() / "models" / "ggml-small.bin");
    // A model the catalogue does not have is not used.
    whisper.addModel("tiny");
    // A missing model is an outcome to report, whereas a missing command, below, is an error that
    // is thrown.
    EXPECT_EQ(transcribe(terms), Outcome::unavailable(Outcome::Kind::modelMissing));
    EXPECT_TRUE(whisper.calls().empty());

    // With a usable model in place again, the transcription gets as far as starting the command.
    whisper.addModel("base");
    settings.command = whisper.home() / "no-such-whisper-cli";
    EXPECT_THROW(transcribe(terms), std::runtime_error);
    EXPECT_TRUE(whisper.calls().empty());
}

TEST(Whisper, TakesTheLanguageCodeOfALocale) {
    EXPECT_EQ(Whisper::language("ko-KR"), "ko");
    EXPECT_EQ(Whisper::language("ko_KR"), "ko");
    EXPECT_EQ(Whisper::language("ko"), "ko");
    // No language is given for an empty locale, for one that the command could take as an option,
    // or for a code in capitals.
    EXPECT_EQ(Whisper::language(""), std::nullopt);
    EXPECT_EQ(Whisper::language("-l"), std::nullopt);
    EXPECT_EQ(Whisper::language("KO-kr"), std::nullopt);
}

TEST(SpeechTranscriptionNormalized, JoinsSplitsAtWhiteSpaceAndTrims) {
    using SpeechTranscription::normalized;
    EXPECT_EQ(normalized({"  하나  둘\n", "셋\t\t넷  "}), "하나 둘 셋 넷");
    // The ideographic space and the no-break space separate words too.
    EXPECT_EQ(normalized({"가\u3000나\u00a0다"}), "가 나 다");
    // Text without a word gives no value rather than an empty string.
    EXPECT_EQ(normalized({}), std::nullopt);
    EXPECT_EQ(normalized({" ", "\n", ""}), std::nullopt);
}

} // namespace
} // namespace wordlark
