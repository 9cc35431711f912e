#include "app/onboarding/onboarding_screen.h"
#include "views/model_set.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

constexpr auto claude = SummaryProvider::claude;
constexpr auto chatGPT = SummaryProvider::chatGPT;

// The onboarding screen's values over the application's models and fakes of every port; the models start
// with everything granted, so the walk begins on the polishing step.
class OnboardingScreenTest : public testing::Test {
protected:
    OnboardingScreenTest() {
        models.recording->outcomeListeners = {[this](const Outcome& outcome) {
            models.onboarding->receive(outcome);
        }};
        screen.setOnboarding(models.onboarding.get());
        screen.setRecording(models.recording.get());
    }

    // The value of a role of a list row.
    static QVariant role(RowListModel& list, int row, const char* name) {
        return list.data(list.index(row), list.roleNames().key(name));
    }

    QVariant card(SummaryMethod method, const char* name) {
        return role(*screen.methodCards(), static_cast<int>(method), name);
    }

    void saveKey(SummaryProvider provider) {
        models.setup->setKeyDraftOf(static_cast<int>(provider), QStringLiteral("sk-test"));
        models.setup->saveKeyOf(static_cast<int>(provider));
        ASSERT_TRUE(QTest::qWaitFor([&] { return models.setup->savedAPIKeys().contains(provider); }, 2000));
    }

    fakes::ModelSet models;
    OnboardingScreen screen;
};

QUrl addressOf(std::string_view address) {
    return QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
}

TEST_F(OnboardingScreenTest, WithEverythingGrantedItOpensOnThePolishingStepAndBackGoesToFnKey) {
    models.onboarding->begin();
    EXPECT_EQ(screen.stepIndex(), 3);
    EXPECT_EQ(screen.symbol(), "wand.and.stars");
    EXPECT_EQ(screen.title(), "무엇으로 다듬을까요?");
    EXPECT_EQ(screen.dotsLabel(), "6단계 가운데 4단계");
    EXPECT_TRUE(screen.showsMethods());
    EXPECT_FALSE(screen.hasCard());
    EXPECT_FALSE(screen.showsTryIt());

    QSignalSpy changes(&screen, &OnboardingScreen::changed);
    models.onboarding->goBack();
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(screen.stepIndex(), 2);
    EXPECT_EQ(screen.title(), "fn 키를 비워 두세요");
    EXPECT_TRUE(screen.hasCard());
    EXPECT_TRUE(screen.cardDone());
    EXPECT_EQ(screen.cardText(), "fn 키가 비어 있어요");
    EXPECT_EQ(screen.cardStatus(), "끝남");
    EXPECT_TRUE(screen.cardActionTitle().isEmpty()) << "a met goal shows no button";
}

TEST_F(OnboardingScreenTest, ThePermissionCardFollowsTheSetupModelLive) {
    models.fnUsage.stored = std::int64_t{2};
    models.setup->refresh();
    models.onboarding->begin();
    ASSERT_EQ(screen.stepIndex(), 2);
    EXPECT_FALSE(screen.cardDone());
    EXPECT_EQ(screen.cardText(), "키보드 설정에서 fn 키에 맡긴 다른 일을 없애 주세요");
    EXPECT_EQ(screen.cardStatus(), "아직");
    EXPECT_EQ(screen.cardActionTitle(), "키보드 설정 열기");

    screen.performCardAction();
    ASSERT_EQ(models.systemSettings.opened.size(), 1U);
    EXPECT_EQ(models.systemSettings.opened.front(), addressOf(SystemSettingsAddress::keyboard));

    models.fnUsage.stored = std::int64_t{0};
    models.setup->refresh();
    EXPECT_TRUE(screen.cardDone());
    EXPECT_EQ(screen.cardText(), "fn 키가 비어 있어요");
    EXPECT_EQ(screen.stepIndex(), 2) << "the step waits for continue";
}

TEST_F(OnboardingScreenTest, TheMicrophoneCheckShowsOnlyOnceTheMicrophoneIsGranted) {
    models.microphone.state = MicrophoneAccess::undetermined;
    models.setup->refresh();
    models.onboarding->begin();
    ASSERT_EQ(screen.stepIndex(), 0);
    EXPECT_FALSE(screen.showsMicrophoneCheck());
    EXPECT_EQ(screen.cardActionTitle(), "허용하기");

    models.microphone.answer = MicrophoneAccess::granted;
    screen.performCardAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.cardDone(); }, 2000));
    EXPECT_EQ(models.microphone.requests, 1);
    EXPECT_TRUE(screen.showsMicrophoneCheck());
    EXPECT_EQ(screen.cardText(), "마이크를 허용했어요");
}

TEST_F(OnboardingScreenTest, TheInputMonitoringButtonStartsTheFnKeyAndOpensTheSettingsWhenStillMissing) {
    models.inputMonitoring.granted = false;
    models.setup->refresh();
    models.recording->report(Problem::hotkeyAccess);
    models.onboarding->begin();
    ASSERT_EQ(screen.stepIndex(), 1);
    EXPECT_EQ(screen.cardActionTitle(), "허용하러 가기");

    screen.performCardAction();
    EXPECT_FALSE(models.recording->problem()) << "watching the fn key was started again";
    ASSERT_EQ(models.systemSettings.opened.size(), 1U);
    EXPECT_EQ(models.systemSettings.opened.front(), addressOf(SystemSettingsAddress::inputMonitoring));
}

TEST_F(OnboardingScreenTest, TheSignUpCardCanNeverBePickedAndKeepsContinueDisabled) {
    models.onboarding->begin();
    EXPECT_FALSE(card(SummaryMethod::signUp, "available").toBool());
    screen.chooseMethod(0);
    EXPECT_FALSE(models.onboarding->summaryMethod());

    models.onboarding->setSummaryMethod(SummaryMethod::signUp);
    EXPECT_FALSE(models.onboarding->canContinue());
    EXPECT_TRUE(screen.modelChoices().isEmpty());
    EXPECT_TRUE(screen.modelNote().isEmpty());
}

TEST_F(OnboardingScreenTest, AnApiKeyWithoutASavedKeyShowsTheNoteUntilAClaudeKeyOffersHaikuAndSonnet) {
    models.onboarding->begin();
    screen.chooseMethod(1);
    ASSERT_EQ(models.onboarding->summaryMethod(), SummaryMethod::apiKey);
    EXPECT_TRUE(card(SummaryMethod::apiKey, "selected").toBool());
    EXPECT_TRUE(card(SummaryMethod::apiKey, "showsKeys").toBool());
    EXPECT_TRUE(card(SummaryMethod::apiKey, "showsModels").toBool());
    EXPECT_FALSE(card(SummaryMethod::off, "selected").toBool());
    EXPECT_FALSE(card(SummaryMethod::off, "showsKeys").toBool());

    KeyRowList& keys = *screen.keyRows();
    ASSERT_EQ(keys.rowCount(), 2);
    EXPECT_EQ(role(keys, 0, "label").toString(), "Claude 키");
    EXPECT_EQ(role(keys, 1, "label").toString(), "OpenAI 키");
    EXPECT_FALSE(role(keys, 0, "saved").toBool());
    EXPECT_TRUE(screen.modelChoices().isEmpty());
    EXPECT_EQ(screen.modelIndex(), -1);
    EXPECT_EQ(screen.modelNote(), "키를 넣으면 그 회사의 모델을 고를 수 있어요");
    EXPECT_FALSE(models.onboarding->canContinue());

    models.setup->setKeyDraftOf(0, QStringLiteral(" \t "));
    EXPECT_EQ(role(keys, 0, "draft").toString(), " \t ");
    EXPECT_FALSE(role(keys, 0, "canSave").toBool());
    models.setup->setKeyDraftOf(0, QStringLiteral("sk-ant-test"));
    EXPECT_TRUE(role(keys, 0, "canSave").toBool());

    saveKey(claude);
    EXPECT_TRUE(role(keys, 0, "saved").toBool());
    EXPECT_EQ(role(keys, 0, "draft").toString(), "");
    EXPECT_EQ(screen.modelChoices(), (QStringList{"Claude · Haiku 5.5", "Claude · Sonnet 5.5"}));
    EXPECT_EQ(screen.modelIndex(), 1) << "the stored Sonnet stays the choice";
    EXPECT_TRUE(screen.modelNote().isEmpty());
    EXPECT_TRUE(models.onboarding->canContinue());

    screen.chooseModel(0);
    EXPECT_EQ(models.onboarding->preferredModel(), SummaryModel::haiku);
    EXPECT_EQ(screen.modelIndex(), 0);
    screen.chooseModel(5);
    EXPECT_EQ(models.onboarding->preferredModel(), SummaryModel::haiku) << "no such entry";
}

TEST_F(OnboardingScreenTest, AFailedKeySaveMarksItsRowAndKeepsTheDraft) {
    models.onboarding->begin();
    screen.chooseMethod(1);
    models.keychain.writeFailure = -25299;
    models.setup->setKeyDraftOf(1, QStringLiteral("sk-proj-test"));
    models.setup->saveKeyOf(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return role(*screen.keyRows(), 1, "failed").toBool(); }, 2000));
    EXPECT_FALSE(role(*screen.keyRows(), 1, "saved").toBool());
    EXPECT_EQ(role(*screen.keyRows(), 1, "draft").toString(), "sk-proj-test");
    EXPECT_FALSE(role(*screen.keyRows(), 0, "failed").toBool());
}

TEST_F(OnboardingScreenTest, TheSubscriptionCardByTheAgentsFound) {
    const struct {
        ProviderSet agents;
        bool available;
        QString detail;
        QStringList models;
    } cases[] = {
        {{}, false, "이 컴퓨터에서 Claude Code나 Codex를 찾지 못했어요", {}},
        {{chatGPT}, true, "이미 로그인한 구독으로 다듬어요 (찾은 것: Codex)", {"ChatGPT · GPT-6 Luna"}},
        {{claude, chatGPT},
         true,
         "이미 로그인한 구독으로 다듬어요 (찾은 것: Claude Code, Codex)",
         {"Claude · Haiku 5.5", "Claude · Sonnet 5.5", "ChatGPT · GPT-6 Luna"}},
    };
    for (const auto& test : cases) {
        models.agents = test.agents;
        models.onboarding->begin();
        EXPECT_EQ(card(SummaryMethod::subscription, "available").toBool(), test.available)
            << test.detail.toStdString();
        EXPECT_EQ(card(SummaryMethod::subscription, "detail").toString(), test.detail);

        screen.chooseMethod(2);
        EXPECT_EQ(models.onboarding->summaryMethod().has_value(), test.available)
            << test.detail.toStdString();
        EXPECT_EQ(screen.modelChoices(), test.models) << test.detail.toStdString();
        EXPECT_TRUE(screen.modelNote().isEmpty()) << "the subscription row has no note";
    }
}

TEST_F(OnboardingScreenTest, OnlyCodexFoundPicksGpt6LunaWhateverTheStoredModel) {
    models.agents = {chatGPT};
    models.onboarding->begin();
    screen.chooseMethod(2);
    EXPECT_EQ(screen.modelIndex(), 0);
    EXPECT_EQ(models.onboarding->effectiveModel(), SummaryModel::gpt6Luna);
}

TEST_F(OnboardingScreenTest, TheTryItCardFollowsTheDictationLive) {
    models.onboarding->begin();
    models.onboarding->go(OnboardingStep::tryIt);
    EXPECT_TRUE(screen.showsTryIt());
    EXPECT_EQ(screen.tryTitle(), "fn을 눌러 한마디 해 보세요");
    EXPECT_EQ(screen.tryHint(), "예: 「내일 오전에 회의 자료 정리해 줘」");
    EXPECT_FALSE(screen.hasText());
    EXPECT_FALSE(screen.hasProblem());

    models.holdTranscription = true;
    models.pressFn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return models.recording->isRecording(); }, 2000));
    EXPECT_EQ(screen.tryTitle(), "듣고 있어요 · 0:00");
    EXPECT_EQ(screen.tryHint(), "말을 끝내면 fn을 다시 누르세요");
    models.now += std::chrono::seconds(65);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.tryTitle() == "듣고 있어요 · 1:05"; }, 2000));

    models.pressFn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return models.recording->isFinishing(); }, 2000));
    EXPECT_EQ(screen.tryTitle(), "다듬고 있어요…");
    EXPECT_EQ(screen.tryHint(), "곧 여기에 보여 드려요");

    models.releaseTranscription();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.hasText(); }, 2000));
    EXPECT_EQ(screen.textLabel(), "다듬은 글");
    EXPECT_EQ(screen.text(), "안녕하세요.");
    EXPECT_EQ(screen.tryTitle(), "다시 해 봐도 돼요");
}

TEST_F(OnboardingScreenTest, AnUnpolishedTextAndAProblemEachShowTheirOwnRow) {
    models.settings.values.insert(QStringLiteral("summaryOn"), false);
    models.onboarding->begin();
    models.onboarding->go(OnboardingStep::tryIt);

    models.dictate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.hasText(); }, 2000));
    EXPECT_EQ(screen.textLabel(), "받아쓴 글");
    EXPECT_EQ(screen.text(), "안녕하세요");

    models.transcription = TranscriptionOutcome::finished(Transcript::nothingHeard(), {});
    models.dictate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.hasProblem(); }, 2000));
    EXPECT_FALSE(screen.hasText());
    EXPECT_EQ(screen.problem(), "말소리가 들리지 않았어요. 다시 말해 주세요");
    EXPECT_EQ(screen.tryTitle(), "다시 해 봐도 돼요");
}

TEST_F(OnboardingScreenTest, WithoutModelsItShowsNothing) {
    OnboardingScreen empty;
    EXPECT_EQ(empty.methodCards()->rowCount(), 0);
    EXPECT_EQ(empty.keyRows()->rowCount(), 0);
    EXPECT_FALSE(empty.hasCard());
    EXPECT_EQ(empty.tryTitle(), "fn을 눌러 한마디 해 보세요");
    empty.performCardAction();
    empty.chooseMethod(1);
    empty.chooseModel(0);

    screen.setOnboarding(nullptr);
    EXPECT_EQ(screen.methodCards()->rowCount(), 0);
}

} // namespace
} // namespace wordlark
