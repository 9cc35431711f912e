#include "app/dictation/fake_dictation_services.h"
#include "app/dictation/recording_model.h"
#include "platform/temporary_folder.h"
#include "recording/recordings_folder.h"
#include "support/fake_audio_inputs.h"
#include "support/fake_audio_recorder.h"
#include "support/fake_key_events.h"
#include "support/fake_keychain.h"
#include "support/fake_log.h"
#include "support/fake_pasteboard.h"
#include "support/fake_permissions.h"
#include "support/fake_settings_store.h"
#include "support/fake_workspace.h"
#include "support/scoped_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace wordlark {

namespace {

using namespace std::chrono_literals;

// A microphone permission whose answer waits for the test.
class PendingMicrophone final : public MicrophoneAccessPort {
public:
    MicrophoneAccess current() const override { return MicrophoneAccess::undetermined; }
    QCoro::Task<MicrophoneAccess> request() override {
        ++requests;
        co_await gate.pass();
        ++answers;
        co_return answer;
    }

    fakes::Gate gate;
    MicrophoneAccess answer = MicrophoneAccess::granted;
    int requests = 0;
    // Answers given; the start that asked has gone on by the time it counts.
    int answers = 0;
};

// The dictation controller over fakes of every port and service, with a clock the test moves.
class DictationTest : public testing::Test, protected fakes::FakeDictationServices {
protected:
    DictationTest() {
        EXPECT_TRUE(temporary.isValid());
        recorder.keepsFile = true;
        settings.values.insert(QStringLiteral("summaryOn"), false);
    }

    std::filesystem::path folder() const {
        if (noFolder) {
            throw std::filesystem::filesystem_error("임시 폴더 없음",
                                                    std::make_error_code(std::errc::permission_denied));
        }
        return std::filesystem::path(temporary.path().toStdString()) / "rec";
    }

    // Stands for the program's private temporary folder, which holds more than the recordings.
    std::filesystem::path privateFolder() const {
        return std::filesystem::path(temporary.path().toStdString()) / "private";
    }

    void create(MicrophoneAccessPort* mic = nullptr) {
        RecordingPorts ports{settings,
                             mic != nullptr ? *mic : microphone,
                             inputs,
                             recorder,
                             keys,
                             pasteboard,
                             workspace,
                             keyEvents,
                             inputMonitoring,
                             log};
        RecordingOptions options{[this] { return folder(); }, [this] { return now; }, 10ms,
                                 [this] {
                                     return privateFolder();
                                 }};
        if (systemFolders) {
            options.recordingsFolder = nullptr;
            options.temporaryFolder = nullptr;
        }
        model = std::make_unique<RecordingModel>(ports, services(), std::move(options));
        model->outcomeListeners = {[this](const Outcome& outcome) {
            outcomes.push_back(outcome);
        }};
        model->onHeard = [this](const Heard& record) {
            heards.push_back(record);
        };
        model->vocabulary = [this] {
            return entries;
        };
        model->startMonitoring();
    }

    void press() { keyEvents.pressFn(); }

    // Press, speak for `seconds`, press again; the fakes answer at once, so the pipeline has run on return.
    void dictate(std::chrono::seconds length = 3s) {
        press();
        now += length;
        press();
    }

    void storeKey(const char* key = "sk-ant-test") { fakes::storeAnthropicKey(keychain, key); }

    void polish(const char* billing = "creditThenSubscription") { fakes::turnOnPolishing(settings, billing); }

    std::vector<std::string> lines(std::string_view category = "recording") const {
        return log.messages(category);
    }

    std::vector<fakes::FakeLog::Line> errors() const { return log.errors(); }

    QTemporaryDir temporary;
    fakes::FakeSettingsStore settings;
    fakes::FakeMicrophoneAccess microphone;
    fakes::FakeAudioInputs inputs;
    fakes::FakeAudioRecorder recorder;
    fakes::FakeKeychain keychain;
    // Short enough that a keychain without an answer does not slow the tests down.
    APIKeyStore keys{keychain, 100ms};
    fakes::FakePasteboard pasteboard;
    fakes::FakeWorkspace workspace;
    fakes::FakeKeyEvents keyEvents;
    fakes::FakeInputMonitoringAccess inputMonitoring;
    fakes::FakeLog log;

    std::vector<VocabularyEntry> entries;
    bool noFolder = false;
    // The program's own folders instead of the test's.
    bool systemFolders = false;

    std::vector<Outcome> outcomes;
    std::vector<Heard> heards;
    std::unique_ptr<RecordingModel> model;
};

using Line = fakes::FakeLog::Line;

Line standard(const char* category, std::string message) {
    return {category, LogLevel::standard, std::move(message)};
}

Line failure(const char* category, std::string message) {
    return {category, LogLevel::error, std::move(message)};
}

bool waitUntilIdle(const RecordingModel& model) {
    return QTest::qWaitFor([&] { return model.phase() == RecordingPhase::idle; }, 2000);
}

TEST_F(DictationTest, CreationRemovesTheRecordingsOfAnEarlierRun) {
    std::filesystem::create_directories(folder() / "inner");
    std::ofstream(folder() / "OLD.m4a") << "audio";
    create();
    EXPECT_FALSE(std::filesystem::exists(folder()));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
    EXPECT_EQ(model->elapsed(), "0:00");
    EXPECT_EQ(model->levels(), std::vector<float>(9, 0.0f));
}

TEST_F(DictationTest, CreationRemovesTheRecognisersAudioAndTheAgentRunsOfAnEarlierRun) {
    const std::filesystem::path speech = privateFolder() / "speech-Ab12Cd.wav";
    const std::filesystem::path codex =
        privateFolder() / "Wordlark-codex-0f8fad5b-d9cb-469f-a165-70867728950e";
    std::filesystem::create_directories(codex);
    std::ofstream(codex / "instructions.md") << "지시";
    std::ofstream(speech) << "audio";
    std::ofstream(privateFolder() / "speech-notes.txt") << "not a recogniser's copy";
    create();
    EXPECT_FALSE(std::filesystem::exists(speech));
    EXPECT_FALSE(std::filesystem::exists(codex));
    EXPECT_TRUE(std::filesystem::exists(privateFolder() / "speech-notes.txt"));
    EXPECT_TRUE(log.lines.empty());
}

// Copies with different homes run side by side: one that starts while another records or transcribes
// must leave that one's files alone, and still clears what an earlier run of its own home left.
TEST_F(DictationTest, CreationLeavesTheTemporaryFilesOfAnotherHomeAlone) {
    const std::filesystem::path runtime = std::filesystem::path(temporary.path().toStdString()) / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    const fakes::ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", runtime.string());
    std::optional<fakes::ScopedEnvironment> home;
    home.emplace("HOME", "/home/first");
    const std::filesystem::path recording = RecordingsFolder::path() / "FIRST.m4a";
    const std::filesystem::path speech = userTemporaryFolder() / "speech-Ab12Cd.wav";
    const std::filesystem::path codex =
        userTemporaryFolder() / "Wordlark-codex-0f8fad5b-d9cb-469f-a165-70867728950e";
    std::filesystem::create_directories(recording.parent_path());
    std::filesystem::create_directories(codex);
    std::ofstream(recording) << "audio";
    std::ofstream(speech) << "audio";
    const std::vector<std::filesystem::path> firstFiles{recording, speech, codex};

    systemFolders = true;
    home.emplace("HOME", "/home/second");
    create();
    for (const std::filesystem::path& file : firstFiles) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }

    home.emplace("HOME", "/home/first");
    model.reset();
    create();
    for (const std::filesystem::path& file : firstFiles) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DictationTest, WithoutARecordingsFolderNothingIsRemovedAndNoRecordingStarts) {
    noFolder = true;
    create();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::error);
    EXPECT_TRUE(log.lines[0].message.starts_with("남은 녹음 지우기 실패: ")) << log.lines[0].message;
    EXPECT_NE(log.lines[0].message.find("임시 폴더 없음"), std::string::npos);

    press();
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::problem(Problem::couldNotStart)});
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_TRUE(log.lines.back().message.starts_with("녹음 시작 실패: ")) << log.lines.back().message;
    EXPECT_NE(log.lines.back().message.find("임시 폴더 없음"), std::string::npos);
}

TEST_F(DictationTest, OnePressSpeechAndASecondPressDeliverTheTranscript) {
    workspace.frontmost = FrontmostApplication{321, "org.gnome.gedit"};
    create();
    press();
    EXPECT_EQ(model->phase(), RecordingPhase::recording);
    EXPECT_EQ(model->startedInApp(), (FrontmostApplication{321, "org.gnome.gedit"}));
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::started()});
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].input, std::nullopt);
    ASSERT_TRUE(recorder.starts[0].file);
    const std::filesystem::path file = *recorder.starts[0].file;
    EXPECT_EQ(file.parent_path(), folder());
    EXPECT_EQ(file.extension(), ".m4a");

    now += 3s;
    press();
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
    EXPECT_EQ(outcomes,
              (std::vector<Outcome>{Outcome::started(), Outcome::transcript("안녕하세요", std::nullopt,
                                                                            SummaryProvider::claude, true)}));
    EXPECT_EQ(heards, (std::vector<Heard>{{"안녕하세요", std::nullopt, std::nullopt, std::nullopt, 3.0}}));
    EXPECT_EQ(pasteboard.text, QStringLiteral("안녕하세요"));
    EXPECT_EQ(model->lastTranscript(), "안녕하세요");
    EXPECT_EQ(model->lastSummary(), std::nullopt);
    EXPECT_EQ(model->lastRecording(), file);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(model->lastSeconds(), 3.0);
    EXPECT_EQ(model->problem(), std::nullopt);
    ASSERT_EQ(transcriptions.size(), 1u);
    EXPECT_EQ(transcriptions[0].recording, file);
    EXPECT_EQ(transcriptions[0].locale, "ko-KR");
    EXPECT_EQ(transcriptions[0].terms, std::nullopt);
    EXPECT_TRUE(routeCalls.empty());
    EXPECT_EQ(log.lines, (std::vector<Line>{
                             standard("recording", "fn 누름: idle → start"),
                             standard("recording", "녹음 시작"),
                             standard("recording", "fn 누름: recording → stop"),
                             standard("recording", "녹음 끝: 저장 true"),
                             standard("recording", "받아쓰기 끝: 5자"),
                         }));
}

TEST_F(DictationTest, EachOutcomeReachesEveryListenerOnceInTheirOrder) {
    create();
    std::vector<std::pair<std::string, Outcome>> told;
    const auto listener = [&told](std::string name) {
        return [&told, name](const Outcome& outcome) {
            told.emplace_back(name, outcome);
        };
    };
    model->outcomeListeners = {listener("first"), listener("second")};
    dictate();
    const Outcome delivered = Outcome::transcript("안녕하세요", std::nullopt, SummaryProvider::claude, true);
    EXPECT_EQ(told, (std::vector<std::pair<std::string, Outcome>>{{"first", Outcome::started()},
                                                                  {"second", Outcome::started()},
                                                                  {"first", delivered},
                                                                  {"second", delivered}}));
}

TEST_F(DictationTest, SecondPressWhileThePermissionIsPendingAbandonsTheStart) {
    PendingMicrophone pending;
    create(&pending);
    press();
    EXPECT_EQ(model->phase(), RecordingPhase::starting);
    now += 1s;
    press();
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
    EXPECT_EQ(model->lastSeconds(), 0.0);

    pending.gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending.answers == 1; }, 2000));
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(lines(), (std::vector<std::string>{"fn 누름: idle → start", "fn 누름: starting → stop"}));

    // The next press starts afresh.
    press();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->phase() == RecordingPhase::recording; }, 2000));
    EXPECT_EQ(pending.requests, 2);
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::started()});
}

TEST_F(DictationTest, DeniedMicrophoneIsAProblemThatNeedsPermission) {
    microphone.answer = MicrophoneAccess::denied;
    create();
    press();
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::problem(Problem::microphoneAccess)});
    EXPECT_EQ(model->problem(), Problem::microphoneAccess);
    EXPECT_TRUE(model->needsPermission());
    EXPECT_TRUE(recorder.starts.empty());
}

TEST_F(DictationTest, RecorderThatCannotStartKeepsThePreviousRecording) {
    create();
    dictate();
    const OptionalPath previous = model->lastRecording();
    ASSERT_TRUE(previous);
    outcomes.clear();

    recorder.startFailure = "장치를 열 수 없음";
    press();
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::problem(Problem::couldNotStart)});
    EXPECT_EQ(model->problem(), Problem::couldNotStart);
    EXPECT_FALSE(model->needsPermission());
    EXPECT_EQ(model->lastRecording(), previous);
    EXPECT_TRUE(std::filesystem::exists(*previous));
    EXPECT_EQ(errors(), std::vector<Line>{failure("recording", "녹음 시작 실패: 장치를 열 수 없음")});
}

TEST_F(DictationTest, AFailureBeforeTheRecorderStartsIsReportedAndEndsTheStart) {
    create();
    inputs.listFailure = "입력 목록을 읽을 수 없음";
    press();
    EXPECT_TRUE(QTest::qWaitFor([this] { return model->phase() == RecordingPhase::idle; }, 2000));
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::problem(Problem::couldNotStart)});
    EXPECT_EQ(model->problem(), Problem::couldNotStart);
    EXPECT_EQ(errors(), std::vector<Line>{failure("recording", "녹음 시작 실패: 입력 목록을 읽을 수 없음")});

    inputs.listFailure.reset();
    dictate();
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
    EXPECT_EQ(outcomes.back(),
              Outcome::transcript("안녕하세요", std::nullopt, SummaryProvider::claude, true));
}

TEST_F(DictationTest, RecordingWithoutAUsableFileIsLost) {
    struct Case {
        const char* name;
        bool keepsFile;
        std::optional<std::string> stopFailure;
        std::vector<Line> stopLines;
    };
    const Case cases[] = {
        {"empty file", false, std::nullopt, {standard("recording", "녹음 끝: 저장 false")}},
        {"stop threw",
         true,
         "디스크가 꽉 참",
         {failure("recording", "녹음 마무리 실패: 디스크가 꽉 참"),
          standard("recording", "녹음 끝: 저장 false")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.keepsFile = c.keepsFile;
        recorder.stopFailure = c.stopFailure;
        outcomes.clear();
        create();
        press();
        log.lines.clear();
        press();
        EXPECT_EQ(model->phase(), RecordingPhase::idle);
        EXPECT_EQ(outcomes,
                  (std::vector<Outcome>{Outcome::started(), Outcome::problem(Problem::recordingLost)}));
        EXPECT_EQ(model->lastRecording(), std::nullopt);
        EXPECT_TRUE(transcriptions.empty());
        std::vector<Line> expected{standard("recording", "fn 누름: recording → stop")};
        expected.insert(expected.end(), c.stopLines.begin(), c.stopLines.end());
        EXPECT_EQ(log.lines, expected);
    }
}

TEST_F(DictationTest, PressWhileFinishingIsOnlyLogged) {
    hearingGate = std::make_unique<fakes::Gate>();
    create();
    dictate();
    EXPECT_EQ(model->phase(), RecordingPhase::finishing);
    const auto linesBefore = log.lines.size();

    press();
    EXPECT_EQ(model->phase(), RecordingPhase::finishing);
    EXPECT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.stops, 1);
    ASSERT_EQ(log.lines.size(), linesBefore + 1);
    EXPECT_EQ(log.lines.back(), standard("recording", "fn 누름: finishing → nil"));

    hearingGate->open();
    ASSERT_TRUE(waitUntilIdle(*model));
    EXPECT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(transcriptions.size(), 1u);
}

TEST_F(DictationTest, PolishedResultIsPublishedAfterTheTranscript) {
    polish();
    storeKey();
    entries = {{"Claude Code", {"클로드 코드"}}};
    hearing = TranscriptionOutcome::finished(Transcript::transcript("클로드 코드 열어 줘"), std::nullopt);
    OptionalText transcriptWhilePolishing;
    OptionalText summaryWhilePolishing;
    duringPolishing = [this, &transcriptWhilePolishing, &summaryWhilePolishing] {
        transcriptWhilePolishing = model->lastTranscript();
        summaryWhilePolishing = model->lastSummary();
    };
    create();
    dictate();

    // The menu offers the corrected transcript while polishing runs.
    EXPECT_EQ(transcriptWhilePolishing, "Claude Code 열어 줘");
    EXPECT_EQ(summaryWhilePolishing, std::nullopt);
    EXPECT_EQ(model->lastTranscript(), "Claude Code 열어 줘");
    EXPECT_EQ(model->lastSummary(), "다듬은 글");
    EXPECT_EQ(heards, (std::vector<Heard>{{"Claude Code 열어 줘", "클로드 코드 열어 줘", "다듬은 글",
                                           SummaryModel::sonnet, 3.0}}));
    EXPECT_EQ(outcomes,
              (std::vector<Outcome>{Outcome::started(), Outcome::summary("다듬은 글", SummaryModel::sonnet,
                                                                         SummaryRoute::credit, 2.0, true)}));
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
}

TEST_F(DictationTest, ProblemsMetWhileFinishingAreShownAndSent) {
    struct Case {
        const char* name;
        TranscriptionOutcome hearing;
        std::optional<std::string> failure;
        bool failWrites;
        Problem problem;
        std::vector<Heard> heards;
        OptionalText lastTranscript;
    };
    const Case cases[] = {
        {"transcription threw",
         TranscriptionOutcome::finished(Transcript::transcript("안녕"), std::nullopt),
         "인식기가 멈춤",
         false,
         Problem::transcriptionFailed,
         {},
         std::nullopt},
        {"no Korean",
         TranscriptionOutcome::languageUnavailable(),
         std::nullopt,
         false,
         Problem::languageUnavailable,
         {},
         std::nullopt},
        {"silence",
         TranscriptionOutcome::finished(Transcript::nothingHeard(), std::nullopt),
         std::nullopt,
         false,
         Problem::nothingHeard,
         {},
         std::nullopt},
        // The history still keeps what was heard.
        {"copy failed",
         TranscriptionOutcome::finished(Transcript::transcript("안녕하세요"), std::nullopt),
         std::nullopt,
         true,
         Problem::clipboardFailed,
         {{"안녕하세요", std::nullopt, std::nullopt, std::nullopt, 3.0}},
         "안녕하세요"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hearing = c.hearing;
        transcriptionFailure = c.failure;
        pasteboard.failWrites = c.failWrites;
        outcomes.clear();
        heards.clear();
        create();
        dictate();
        EXPECT_EQ(model->phase(), RecordingPhase::idle);
        EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::started(), Outcome::problem(c.problem)}));
        EXPECT_EQ(model->problem(), c.problem);
        EXPECT_EQ(heards, c.heards);
        EXPECT_EQ(model->lastTranscript(), c.lastTranscript);
    }
}

TEST_F(DictationTest, AnythingThrownWhileFinishingEndsTheDictationAndLeavesTheKeyWorking) {
    struct Case {
        const char* name;
        std::function<void(RecordingModel&)> arrange;
        std::vector<Outcome> outcomes;
        std::string logged;
    };
    const Outcome delivered = Outcome::transcript("안녕하세요", std::nullopt, SummaryProvider::claude, true);
    const std::vector<Case> cases{
        {"the vocabulary provider",
         [](RecordingModel& m) {
             m.vocabulary = []() -> std::vector<VocabularyEntry> {
                 throw std::runtime_error("어휘를 읽지 못함");
             };
         },
         {Outcome::started(), Outcome::problem(Problem::transcriptionFailed)},
         "받아쓰기 마무리 실패: 어휘를 읽지 못함"},
        {"the history's receiver",
         [](RecordingModel& m) {
             m.onHeard = [](const Heard&) {
                 throw std::runtime_error("기록 실패");
             };
         },
         {Outcome::started(), Outcome::problem(Problem::transcriptionFailed)},
         "받아쓰기 마무리 실패: 기록 실패"},
        // The outcome has reached its receiver, so no other follows it.
        {"an allocation failure in the outcome's receiver",
         [this](RecordingModel& m) {
             m.outcomeListeners = {[this](const Outcome& outcome) {
                 outcomes.push_back(outcome);
                 if (outcome.kind != Outcome::Kind::started) {
                     throw std::bad_alloc();
                 }
             }};
         },
         {Outcome::started(), delivered},
         "받아쓰기 마무리 실패: std::bad_alloc"},
        {"a receiver that throws at every outcome after the start",
         [this](RecordingModel& m) {
             m.onHeard = [](const Heard&) {
                 throw std::runtime_error("기록 실패");
             };
             m.outcomeListeners = {[this](const Outcome& outcome) {
                 outcomes.push_back(outcome);
                 if (outcome.kind != Outcome::Kind::started) {
                     throw std::runtime_error("섬 실패");
                 }
             }};
         },
         {Outcome::started(), Outcome::problem(Problem::transcriptionFailed)},
         "받아쓰기 마무리 실패: 기록 실패"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        log.lines.clear();
        create();
        c.arrange(*model);
        dictate();
        ASSERT_TRUE(waitUntilIdle(*model));
        EXPECT_EQ(outcomes, c.outcomes);
        ASSERT_FALSE(errors().empty());
        EXPECT_EQ(errors().front(), failure("recording", c.logged));

        press();
        EXPECT_EQ(model->phase(), RecordingPhase::recording);
    }
}

TEST_F(DictationTest, InputLostAfterSpeechDeliversTheTranscriptAndKeepsTheProblem) {
    create();
    press();
    now += 2s;
    recorder.onConfigurationChange();
    EXPECT_EQ(model->phase(), RecordingPhase::idle);
    EXPECT_EQ(model->problem(), Problem::inputLost);
    EXPECT_EQ(outcomes,
              (std::vector<Outcome>{Outcome::started(), Outcome::transcript("안녕하세요", std::nullopt,
                                                                            SummaryProvider::claude, true)}));
    EXPECT_EQ(model->lastSeconds(), 2.0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"fn 누름: idle → start", "녹음 시작",
                                                 "녹음 중에 마이크 연결이 바뀌어 녹음을 끝낸다",
                                                 "녹음 끝: 저장 true", "받아쓰기 끝: 5자"}));

    // A change outside a recording means nothing; the next start clears the problem.
    recorder.onConfigurationChange();
    EXPECT_EQ(lines().size(), 5u);
    press();
    EXPECT_EQ(model->problem(), std::nullopt);
}

TEST_F(DictationTest, InputLostAfterSilenceIsTheProblemShown) {
    hearing = TranscriptionOutcome::finished(Transcript::nothingHeard(), std::nullopt);
    create();
    press();
    recorder.onConfigurationChange();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::started(), Outcome::problem(Problem::inputLost)}));
    EXPECT_EQ(model->problem(), Problem::inputLost);
}

TEST_F(DictationTest, StoredInputIsUsedWhenConnectedAndTheDefaultOtherwise) {
    const AudioInput usb{"usb-1", "USB 마이크"};
    const AudioInput builtIn{"builtin", "내장 마이크"};
    settings.values.insert(QStringLiteral("audioInputID"), QStringLiteral("usb-1"));
    inputs.inputs = {builtIn, usb};
    create();
    dictate();
    inputs.inputs = {builtIn};
    dictate();
    ASSERT_EQ(recorder.starts.size(), 2u);
    EXPECT_EQ(recorder.starts[0].input, usb);
    EXPECT_EQ(recorder.starts[1].input, std::nullopt);
    EXPECT_EQ(model->problem(), std::nullopt);
    EXPECT_EQ(outcomes.back().kind, Outcome::Kind::transcript);
}

TEST_F(DictationTest, ExhaustedCreditIsRememberedFromOneDictationToTheNext) {
    polish();
    storeKey();
    create();
    routeAnswers = {SummaryOutcome::of(SummaryOutcome::Kind::outOfCredit),
                    SummaryOutcome::summary("구독으로 다듬음")};
    dictate();
    dictate();
    ASSERT_EQ(routeCalls.size(), 3u);
    EXPECT_EQ(routeCalls[1].route, SummaryRoute::subscription);
    EXPECT_EQ(routeCalls[2].route, SummaryRoute::subscription);
    EXPECT_EQ(outcomes.back(),
              Outcome::summary("다듬은 글", SummaryModel::sonnet, SummaryRoute::subscription, 2.0, true));
}

TEST_F(DictationTest, NewRecordingDeletesThePreviousFile) {
    create();
    dictate();
    const std::filesystem::path first = *model->lastRecording();
    press();
    EXPECT_EQ(model->lastRecording(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(model->lastTranscript(), std::nullopt);
    press();
    ASSERT_TRUE(model->lastRecording());
    EXPECT_NE(*model->lastRecording(), first);
    EXPECT_TRUE(std::filesystem::exists(*model->lastRecording()));
}

TEST_F(DictationTest, ElapsedTimeAndLevelsFollowTheRecording) {
    create();
    press();
    now += 65s;
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->elapsed() == "1:05"; }, 2000));

    std::thread([&] { recorder.onLevel(0.5f); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->levels().back() == 0.5f; }, 2000));
    EXPECT_EQ(model->levels().size(), 9u);

    // A level still on its way when the recording ends is dropped.
    const std::vector<float> before = model->levels();
    std::thread([&] { recorder.onLevel(0.9f); }).join();
    press();
    QCoreApplication::sendPostedEvents(); // the level's hand-over to the main thread
    EXPECT_EQ(model->levels(), before);
    EXPECT_EQ(model->elapsed(), "1:05");

    // The next recording starts from silence and zero.
    press();
    EXPECT_EQ(model->levels(), std::vector<float>(9, 0.0f));
    EXPECT_EQ(model->elapsed(), "0:00");
}

TEST_F(DictationTest, FnKeyProblemFollowsWhetherTheKeyboardCanBeWatched) {
    keyEvents.available = false;
    create();
    EXPECT_EQ(model->problem(), Problem::hotkeyAccess);
    EXPECT_TRUE(model->needsPermission());
    EXPECT_EQ(inputMonitoring.requests, 1);
    EXPECT_TRUE(outcomes.empty());

    keyEvents.available = true;
    model->startMonitoring();
    EXPECT_EQ(model->problem(), std::nullopt);
    press();
    EXPECT_EQ(model->phase(), RecordingPhase::recording);
}

TEST_F(DictationTest, WatchingTheKeyboardLeavesOtherProblemsAlone) {
    microphone.answer = MicrophoneAccess::denied;
    create();
    press();
    model->startMonitoring();
    EXPECT_EQ(model->problem(), Problem::microphoneAccess);
    EXPECT_EQ(keyEvents.starts, 1) << "a monitor that watches already is not started again";
}

TEST_F(DictationTest, ReportShowsTheProblemAndSendsIt) {
    create();
    model->report(Problem::clipboardFailed);
    model->report(Problem::clipboardFailed);
    EXPECT_EQ(model->problem(), Problem::clipboardFailed);
    EXPECT_EQ(outcomes, (std::vector<Outcome>(2, Outcome::problem(Problem::clipboardFailed))));
}

} // namespace
} // namespace wordlark
