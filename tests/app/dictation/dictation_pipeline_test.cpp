#include "app/dictation/dictation_pipeline.h"
#include "app/dictation/fake_dictation_services.h"
#include "support/fake_keychain.h"
#include "support/fake_log.h"
#include "support/fake_pasteboard.h"
#include "support/fake_settings_store.h"
#include "support/wait_for.h"

#include <QTest>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wordlark {

namespace {

using namespace std::chrono_literals;

using Line = fakes::FakeLog::Line;

Line standard(const char* category, std::string message) {
    return {category, LogLevel::standard, std::move(message)};
}

Line failure(const char* category, std::string message) {
    return {category, LogLevel::error, std::move(message)};
}

// The pipeline over fakes of its ports and services, with a clock the test moves.
class DictationPipelineTest : public testing::Test, protected fakes::FakeDictationServices {
protected:
    DictationPipelineTest() { settings.values.insert(QStringLiteral("summaryOn"), false); }

    void create() {
        pipeline = std::make_unique<DictationPipeline>(
            PipelinePorts{settings, keys, pasteboard, log}, services(), [this] { return entries; },
            [this] { return now; });
    }

    QCoro::Task<DictationResult> start(std::chrono::seconds length = 3s) {
        return pipeline->run(recording, std::chrono::duration<double>(length).count(),
                             [this](const std::string& transcript) { transcripts.push_back(transcript); });
    }

    // One dictation of a recording `length` long, run to its end.
    DictationResult run(std::chrono::seconds length = 3s) { return fakes::waitFor(start(length)); }

    void storeKey(const char* key = "sk-ant-test") { fakes::storeAnthropicKey(keychain, key); }

    void polish(const char* billing = "creditThenSubscription") { fakes::turnOnPolishing(settings, billing); }

    std::vector<std::string> lines(std::string_view category = "recording") const {
        return log.messages(category);
    }

    std::vector<fakes::FakeLog::Line> errors() const { return log.errors(); }

    const std::filesystem::path recording{"/tmp/Wordlark/0F8FAD5B-D9CB-469F-A165-70867728950E.m4a"};
    fakes::FakeSettingsStore settings;
    fakes::FakeKeychain keychain;
    // Short enough that a keychain without an answer does not slow the tests down.
    APIKeyStore keys{keychain, 100ms};
    fakes::FakePasteboard pasteboard;
    fakes::FakeLog log;
    std::vector<VocabularyEntry> entries;
    // What the pipeline handed on as the corrected transcript.
    std::vector<std::string> transcripts;
    std::unique_ptr<DictationPipeline> pipeline;
};

TEST_F(DictationPipelineTest, HeardTextIsCopiedAndDelivered) {
    create();
    const DictationResult result = run();
    ASSERT_EQ(transcriptions.size(), 1u);
    EXPECT_EQ(transcriptions[0].recording, recording);
    EXPECT_EQ(transcriptions[0].locale, "ko-KR");
    EXPECT_EQ(transcriptions[0].terms, std::nullopt);
    EXPECT_TRUE(routeCalls.empty());
    EXPECT_EQ(transcripts, std::vector<std::string>{"안녕하세요"});
    EXPECT_EQ(result.heard, (Heard{"안녕하세요", std::nullopt, std::nullopt, std::nullopt, 3.0}));
    EXPECT_EQ(result.outcome, Outcome::transcript("안녕하세요", std::nullopt, SummaryProvider::claude, true));
    EXPECT_EQ(pasteboard.text, QStringLiteral("안녕하세요"));
    EXPECT_EQ(log.lines, std::vector<Line>{standard("recording", "받아쓰기 끝: 5자")});
}

TEST_F(DictationPipelineTest, PolishedTextReplacesTheTranscriptOnTheClipboard) {
    polish();
    storeKey();
    entries = {{"Claude Code", {"클로드 코드"}}, {"리팩터링", {}}};
    create();
    const DictationResult result = run();

    ASSERT_EQ(transcriptions.size(), 1u);
    EXPECT_EQ(transcriptions[0].terms, (std::vector<std::string>{"Claude Code", "리팩터링"}));
    ASSERT_EQ(routeCalls.size(), 1u);
    EXPECT_EQ(routeCalls[0].request, (SummaryRequest{"안녕하세요", std::nullopt}));
    EXPECT_EQ(routeCalls[0].model, SummaryModel::sonnet);
    EXPECT_EQ(routeCalls[0].route, SummaryRoute::credit);
    EXPECT_EQ(routeCalls[0].key, "sk-ant-test");
    EXPECT_EQ(routeCalls[0].terms, (std::vector<std::string>{"Claude Code", "리팩터링"}));

    EXPECT_EQ(result.outcome,
              Outcome::summary("다듬은 글", SummaryModel::sonnet, SummaryRoute::credit, 2.0, true));
    EXPECT_EQ(result.heard, (Heard{"안녕하세요", std::nullopt, "다듬은 글", SummaryModel::sonnet, 3.0}));
    EXPECT_EQ(pasteboard.text, QStringLiteral("다듬은 글"));
    EXPECT_EQ(transcripts, std::vector<std::string>{"안녕하세요"});
    EXPECT_EQ(lines().back(), "요약 끝: Sonnet 5.5 2.000000초");
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.message.find("sk-ant"), std::string::npos) << line.message;
    }
}

TEST_F(DictationPipelineTest, FailedTranscriptionsAreProblems) {
    struct Case {
        const char* name;
        TranscriptionOutcome hearing;
        std::optional<std::string> failure;
        Problem problem;
        std::vector<Line> errorLines;
    };
    const Case cases[] = {
        {"threw",
         TranscriptionOutcome::finished(Transcript::transcript("안녕"), std::nullopt),
         "인식기가 멈춤",
         Problem::transcriptionFailed,
         {failure("recording", "받아쓰기 실패: 인식기가 멈춤")}},
        {"no Korean",
         TranscriptionOutcome::languageUnavailable(),
         std::nullopt,
         Problem::languageUnavailable,
         {}},
        {"silence",
         TranscriptionOutcome::finished(Transcript::nothingHeard(), std::nullopt),
         std::nullopt,
         Problem::nothingHeard,
         {}},
        {"no model",
         TranscriptionOutcome::unavailable(TranscriptionOutcome::Kind::modelMissing),
         std::nullopt,
         Problem::speechModelMissing,
         {}},
        {"model on its way",
         TranscriptionOutcome::unavailable(TranscriptionOutcome::Kind::modelDownloading),
         std::nullopt,
         Problem::speechModelDownloading,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hearing = c.hearing;
        transcriptionFailure = c.failure;
        log.lines.clear();
        create();
        const DictationResult result = run();
        EXPECT_EQ(result.outcome, Outcome::problem(c.problem));
        EXPECT_EQ(result.heard, std::nullopt);
        EXPECT_TRUE(transcripts.empty());
        EXPECT_EQ(errors(), c.errorLines);
        EXPECT_TRUE(pasteboard.text.isEmpty());
    }
}

TEST_F(DictationPipelineTest, AKeychainWithoutAnAnswerDoesNotHoldTheDictation) {
    polish("creditOnly");
    storeKey();
    keychain.holdReads = true;
    create();
    QCoro::Task<DictationResult> running = start();
    ASSERT_TRUE(QTest::qWaitFor([&running] { return running.isReady(); }, 2000));
    const DictationResult result = fakes::waitFor(std::move(running));
    EXPECT_EQ(result.outcome,
              Outcome::transcript("안녕하세요", SummaryOutcome::of(SummaryOutcome::Kind::failed),
                                  SummaryProvider::claude, true));
    EXPECT_TRUE(routeCalls.empty());
    EXPECT_EQ(errors().back(), failure("recording", "키체인에서 Claude 키를 읽지 못했다: 키체인 오류 -1100"));

    keychain.answerHeldReads();
    EXPECT_TRUE(QTest::qWaitFor([this] { return keychain.heldReads == 0; }, 2000));
}

TEST_F(DictationPipelineTest, FailedCopyStillKeepsWhatWasHeard) {
    pasteboard.failWrites = true;
    create();
    const DictationResult result = run();
    EXPECT_EQ(result.outcome, Outcome::problem(Problem::clipboardFailed));
    EXPECT_EQ(result.heard, (Heard{"안녕하세요", std::nullopt, std::nullopt, std::nullopt, 3.0}));
}

TEST_F(DictationPipelineTest, HeardOnlyWhenTheVocabularyChangedTheText) {
    polish("subscriptionOnly");
    entries = {{"Claude Code", {"클로드 코드"}}};
    hearing = TranscriptionOutcome::finished(Transcript::transcript("클로드 코드 열어 줘"),
                                             "클로드 코드를 열어 줘");
    create();
    DictationResult result = run();
    ASSERT_TRUE(result.heard);
    EXPECT_EQ(result.heard->transcript, "Claude Code 열어 줘");
    EXPECT_EQ(result.heard->heard, "클로드 코드 열어 줘");
    EXPECT_EQ(transcripts, std::vector<std::string>{"Claude Code 열어 줘"});
    ASSERT_EQ(routeCalls.size(), 1u);
    EXPECT_EQ(routeCalls[0].request, (SummaryRequest{"Claude Code 열어 줘", "Claude Code를 열어 줘"}));
    EXPECT_EQ(lines()[0], "받아쓰기 끝: 16자");

    hearing = TranscriptionOutcome::finished(Transcript::transcript("그냥 말한 글"), std::nullopt);
    result = run();
    ASSERT_TRUE(result.heard);
    EXPECT_EQ(result.heard->heard, std::nullopt);
}

TEST_F(DictationPipelineTest, ClipboardChangedDuringPolishingIsLeftAlone) {
    polish();
    storeKey();
    duringPolishing = [this] {
        pasteboard.copyElsewhere(QStringLiteral("사용자가 복사한 글"));
    };
    create();
    DictationResult result = run();
    EXPECT_EQ(result.outcome,
              Outcome::summary("다듬은 글", SummaryModel::sonnet, SummaryRoute::credit, 2.0, false));
    EXPECT_EQ(pasteboard.text, QStringLiteral("사용자가 복사한 글"));
    ASSERT_TRUE(result.heard);
    EXPECT_EQ(result.heard->summary, "다듬은 글");

    // The transcript of a polishing that failed is not claimed as copied either.
    routeAnswers = {SummaryOutcome::of(SummaryOutcome::Kind::busy)};
    result = run();
    EXPECT_EQ(result.outcome,
              Outcome::transcript("안녕하세요", SummaryOutcome::of(SummaryOutcome::Kind::busy),
                                  SummaryProvider::claude, false));
}

TEST_F(DictationPipelineTest, ExhaustedCreditFallsBackToTheSubscriptionAndIsSkippedForHalfAnHour) {
    polish();
    storeKey();
    create();
    routeAnswers = {SummaryOutcome::of(SummaryOutcome::Kind::outOfCredit),
                    SummaryOutcome::summary("구독으로 다듬음")};
    DictationResult result = run();
    ASSERT_EQ(routeCalls.size(), 2u);
    EXPECT_EQ(routeCalls[0].route, SummaryRoute::credit);
    EXPECT_EQ(routeCalls[1].route, SummaryRoute::subscription);
    EXPECT_EQ(result.outcome, Outcome::summary("구독으로 다듬음", SummaryModel::sonnet,
                                               SummaryRoute::subscription, 4.0, true));
    EXPECT_EQ(lines("summary"), std::vector<std::string>{"크레딧이 모자라 구독으로 다시 다듬는다"});
    EXPECT_EQ(lines().back(), "요약 끝: Sonnet 5.5 4.000000초");
    ASSERT_TRUE(pipeline->creditRanOutAt().contains(SummaryProvider::claude));
    const auto ranOut = pipeline->creditRanOutAt().at(SummaryProvider::claude);
    EXPECT_EQ(ranOut, now - 2s) << "the time of the credit route's answer";

    // 1799 seconds later the credit route is still skipped.
    routeCalls.clear();
    now = ranOut + 1799s;
    run();
    ASSERT_EQ(routeCalls.size(), 1u);
    EXPECT_EQ(routeCalls[0].route, SummaryRoute::subscription);
    EXPECT_EQ(pipeline->creditRanOutAt().at(SummaryProvider::claude), ranOut);

    // From 1800 seconds on it is tried again, and its success forgets the exhaustion.
    routeCalls.clear();
    now = ranOut + 1800s;
    result = run();
    ASSERT_EQ(routeCalls.size(), 1u);
    EXPECT_EQ(routeCalls[0].route, SummaryRoute::credit);
    EXPECT_EQ(result.outcome.route, SummaryRoute::credit);
    EXPECT_TRUE(pipeline->creditRanOutAt().empty());
}

TEST_F(DictationPipelineTest, WithoutARouteNothingIsPolishedAndNoTermsAreHeard) {
    struct Case {
        const char* name;
        bool summaryOn;
        const char* billing;
        std::optional<std::int32_t> keychainFailure;
        std::optional<SummaryOutcome> reason;
        std::vector<Line> errorLines;
    };
    const Case cases[] = {
        {"polishing off", false, "creditOnly", std::nullopt, std::nullopt, {}},
        {"credit only without a key", true, "creditOnly", std::nullopt, std::nullopt, {}},
        {"polishing off with an unreadable key",
         false,
         "creditOnly",
         -5,
         SummaryOutcome::of(SummaryOutcome::Kind::failed),
         {failure("recording", "키체인에서 Claude 키를 읽지 못했다: 키체인 오류 -5")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.values.insert(QStringLiteral("summaryOn"), c.summaryOn);
        settings.values.insert(QStringLiteral("summaryBilling"), QString::fromUtf8(c.billing));
        keychain.readFailure = c.keychainFailure;
        entries = {{"Claude Code", {}}};
        transcriptions.clear();
        log.lines.clear();
        create();
        const DictationResult result = run();
        ASSERT_EQ(transcriptions.size(), 1u);
        EXPECT_EQ(transcriptions[0].terms, std::nullopt);
        EXPECT_TRUE(routeCalls.empty());
        EXPECT_EQ(result.outcome, Outcome::transcript("안녕하세요", c.reason, SummaryProvider::claude, true));
        EXPECT_EQ(errors(), c.errorLines);
        EXPECT_FALSE(lines().back().starts_with("요약 끝"));
    }
}

TEST_F(DictationPipelineTest, ChatGPTModelReadsTheOpenAIKey) {
    polish("creditOnly");
    settings.values.insert(QStringLiteral("summaryModel"), QStringLiteral("gpt-6-luna"));
    keychain.items[{QStringLiteral("app.wordlark.Wordlark"), QStringLiteral("openai-api-key")}] = "sk-openai";
    routeAnswers = {SummaryOutcome::of(SummaryOutcome::Kind::keyRejected)};
    create();
    const DictationResult result = run();
    ASSERT_EQ(routeCalls.size(), 1u);
    EXPECT_EQ(routeCalls[0].model, SummaryModel::gpt6Luna);
    EXPECT_EQ(routeCalls[0].key, "sk-openai");
    EXPECT_EQ(result.outcome,
              Outcome::transcript("안녕하세요", SummaryOutcome::of(SummaryOutcome::Kind::keyRejected),
                                  SummaryProvider::chatGPT, true));
    EXPECT_EQ(lines().back(), "요약 끝: GPT-6 Luna 2.000000초");
}

TEST_F(DictationPipelineTest, APipelineDestroyedWhileHearingGoesNoFurther) {
    polish();
    storeKey();
    hearingGate = std::make_unique<fakes::Gate>();
    create();
    QCoro::Task<DictationResult> running = start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return transcriptions.size() == 1; }, 2000));

    pipeline.reset();
    hearingGate->open();
    fakes::waitFor(std::move(running));
    EXPECT_TRUE(transcripts.empty());
    EXPECT_EQ(pasteboard.count, 0);
    EXPECT_TRUE(routeCalls.empty());
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
} // namespace wordlark
