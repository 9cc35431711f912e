#include "views/model_set.h"
#include "views/theme.h"
#include "views/view_harness.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

// The onboarding view over the application's models, with every outcome passed to the onboarding as the
// application does. The models start with everything granted.
class OnboardingViewTest : public testing::Test {
protected:
    OnboardingViewTest() {
        models.recording->outcomeListeners = {[this](const Outcome& outcome) {
            models.onboarding->receive(outcome);
        }};
    }

    void open() {
        models.onboarding->begin();
        ASSERT_NE(harness.load(u"OnboardingView", models.onboardingViewProperties(), {560, 640}), nullptr);
    }

    void openOn(OnboardingStep step) {
        open();
        models.onboarding->go(step);
        harness.settle();
    }

    // The item as assistive technology sees it; null (and a failure) when it has no interface.
    QAccessibleInterface* accessible(QStringView objectName) const {
        QObject* found = harness.find(objectName);
        QAccessibleInterface* interface = found ? QAccessible::queryAccessibleInterface(found) : nullptr;
        EXPECT_NE(interface, nullptr) << objectName.toString().toStdString();
        return interface;
    }

    QString accessibleName(QStringView objectName) const {
        QAccessibleInterface* interface = accessible(objectName);
        return interface ? interface->text(QAccessible::Name) : QString();
    }

    bool accessiblyChecked(QStringView objectName) const {
        QAccessibleInterface* interface = accessible(objectName);
        return interface && interface->state().checked;
    }

    QVariant property(QStringView objectName, const char* name) const {
        QObject* found = harness.find(objectName);
        return found ? found->property(name) : QVariant();
    }

    fakes::ModelSet models;
    fakes::ViewHarness harness;
};

TEST_F(OnboardingViewTest, TheKeyboardStepOffersAnotherKeyUntilTheKeyIsHeard) {
    models.forgetTheKeyWasHeard();
    open();
    ASSERT_EQ(models.onboarding->step(), OnboardingStep::hotkey);
    EXPECT_TRUE(harness.shows(u"keyChoice"));
    EXPECT_EQ(property(u"keyChoice:cap", "label").toString(), QStringLiteral("fn"));
    EXPECT_FALSE(harness.item(u"continueButton")->isEnabled());

    harness.click(u"keyChoice:button");
    EXPECT_EQ(harness.text(u"keyChoice:button"), QStringLiteral("그만두기"));
    models.keyEvents.pressKey("KEY_F13");
    harness.settle();

    EXPECT_EQ(property(u"keyChoice:cap", "label").toString(), QStringLiteral("F13"));
    EXPECT_EQ(harness.text(u"keyChoice:detail"),
              QStringLiteral("F13 키는 따로 하는 일이 없어서 말하기 키로 알맞아요"));
    EXPECT_EQ(harness.text(u"stepTitle"), QStringLiteral("F13 키를 알아채게 해 주세요"));
    EXPECT_TRUE(harness.item(u"continueButton")->isEnabled());
}

TEST_F(OnboardingViewTest, ContinueAndBackMoveTheModel) {
    models.onboarding->setSummaryMethod(SummaryMethod::off);
    open();
    EXPECT_EQ(harness.text(u"stepTitle"), QStringLiteral("무엇으로 다듬을까요?"));
    EXPECT_EQ(harness.text(u"stepSubtitle"),
              QStringLiteral("나중에 홈의 「다듬는 모델」 줄에서 바꿀 수 있어요"));
    EXPECT_EQ(property(u"stepDots", "width").toInt(), 5 * 7 + 20 + 5 * 6);
    EXPECT_EQ(property(u"stepDot:3", "width").toInt(), 20);

    harness.click(u"backButton");
    EXPECT_EQ(models.onboarding->step(), OnboardingStep::fnKey);
    EXPECT_EQ(harness.text(u"stepTitle"), QStringLiteral("fn 키를 비워 두세요"));
    EXPECT_TRUE(harness.shows(u"permissionCard"));
    EXPECT_FALSE(harness.shows(u"methodStep"));
    EXPECT_EQ(harness.text(u"cardText"), QStringLiteral("fn 키가 비어 있어요"));
    EXPECT_FALSE(harness.shows(u"cardAction"));

    harness.click(u"continueButton");
    EXPECT_EQ(models.onboarding->step(), OnboardingStep::summaryMethod);
    EXPECT_TRUE(harness.shows(u"methodStep"));
    EXPECT_FALSE(harness.shows(u"permissionCard"));
}

TEST_F(OnboardingViewTest, TheMicrophoneStepHasNoBackButtonAndShowsTheCheckOnceGranted) {
    models.microphone.state = MicrophoneAccess::undetermined;
    models.setup->refresh();
    open();
    ASSERT_EQ(models.onboarding->step(), OnboardingStep::microphone);
    EXPECT_FALSE(harness.shows(u"backButton"));
    EXPECT_EQ(harness.text(u"cardText"),
              QStringLiteral("허용하기를 누르고, 뜨는 창에서 「허용」을 골라 주세요"));
    EXPECT_EQ(accessibleName(u"cardStatus"), QStringLiteral("아직"));
    EXPECT_FALSE(harness.shows(u"microphoneCheck"));
    EXPECT_FALSE(harness.item(u"continueButton")->isEnabled());

    harness.click(u"cardAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"microphoneCheck"); }, 2000));
    EXPECT_EQ(models.microphone.requests, 1);
    EXPECT_EQ(harness.text(u"cardText"), QStringLiteral("마이크를 허용했어요"));
    EXPECT_EQ(accessibleName(u"cardStatus"), QStringLiteral("끝남"));
    EXPECT_FALSE(harness.shows(u"cardAction"));
    EXPECT_TRUE(harness.shows(u"microphoneDivider"));
    EXPECT_EQ(harness.text(u"microphoneCaption"), QStringLiteral("쓸 마이크"));
    EXPECT_TRUE(harness.item(u"continueButton")->isEnabled());
    EXPECT_EQ(models.onboarding->step(), OnboardingStep::microphone) << "the step waits for continue";
}

TEST_F(OnboardingViewTest, AutoPasteSkipsUntilDoneAndItsButtonTurnsPastingOn) {
    openOn(OnboardingStep::autoPaste);
    EXPECT_TRUE(harness.shows(u"skipButton"));
    EXPECT_FALSE(harness.shows(u"continueButton"));
    EXPECT_EQ(harness.text(u"skipButton"), QStringLiteral("건너뛰기"));
    EXPECT_EQ(harness.text(u"cardText"), QStringLiteral("켜면 써 넣을 수 있는지 알아봐요. 건너뛰어도 돼요"));
    EXPECT_EQ(harness.text(u"cardAction"), QStringLiteral("켜기"));

    harness.click(u"cardAction");
    EXPECT_TRUE(models.setup->autoPaste());
    EXPECT_EQ(models.accessibility.prompts, 1);
    EXPECT_EQ(harness.text(u"cardText"),
              QStringLiteral("X11이나 Wayland 세션에서 써 넣을 수 있어요. 방법을 보여 드려요"));
    EXPECT_EQ(harness.text(u"cardAction"), QStringLiteral("허용하러 가기"));
    EXPECT_TRUE(harness.shows(u"skipButton")) << "still waiting for Accessibility";

    models.accessibility.trusted = true;
    models.setup->refresh();
    harness.settle();
    EXPECT_EQ(harness.text(u"cardText"), QStringLiteral("말을 끝내면 커서 자리에 바로 써 넣어요"));
    EXPECT_FALSE(harness.shows(u"skipButton"));
    EXPECT_TRUE(harness.shows(u"continueButton"));
    EXPECT_EQ(harness.text(u"continueButton"), QStringLiteral("다음"));
}

TEST_F(OnboardingViewTest, SkippingAutoPasteLeadsToTryItWhichSkipsUntilADictationWorks) {
    openOn(OnboardingStep::autoPaste);
    harness.click(u"skipButton");
    EXPECT_EQ(models.onboarding->step(), OnboardingStep::tryIt);
    EXPECT_FALSE(models.setup->autoPaste());
    EXPECT_TRUE(harness.shows(u"tryItStep"));
    EXPECT_EQ(harness.text(u"skipButton"), QStringLiteral("건너뛰기"));
    EXPECT_EQ(harness.text(u"tryTitle"), QStringLiteral("fn을 눌러 한마디 해 보세요"));
    EXPECT_FALSE(harness.shows(u"tryText"));
    EXPECT_FALSE(harness.shows(u"tryProblem"));
}

TEST_F(OnboardingViewTest, APolishedOutcomeShowsItsTextAndInvitesAnotherTry) {
    openOn(OnboardingStep::tryIt);
    models.holdTranscription = true;
    models.pressFn();
    harness.settle();
    EXPECT_EQ(harness.text(u"tryTitle"), QStringLiteral("듣고 있어요 · 0:00"));
    models.pressFn();
    harness.settle();
    EXPECT_EQ(harness.text(u"tryTitle"), QStringLiteral("다듬고 있어요…"));

    models.releaseTranscription();
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"tryText"); }, 2000));
    EXPECT_EQ(harness.text(u"tryTextLabel"), QStringLiteral("다듬은 글"));
    EXPECT_EQ(harness.text(u"tryTextBody"), QStringLiteral("안녕하세요."));
    EXPECT_EQ(harness.text(u"tryTitle"), QStringLiteral("다시 해 봐도 돼요"));
    EXPECT_FALSE(harness.shows(u"skipButton"));
    EXPECT_EQ(harness.text(u"continueButton"), QStringLiteral("시작하기"));
}

TEST_F(OnboardingViewTest, AProblemOutcomeShowsTheOrangeRow) {
    openOn(OnboardingStep::tryIt);
    models.transcription = TranscriptionOutcome::finished(Transcript::nothingHeard(), {});
    models.dictate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"tryProblem"); }, 2000));
    EXPECT_EQ(harness.text(u"calloutText"), QStringLiteral("말소리가 들리지 않았어요. 다시 말해 주세요"));
    EXPECT_FALSE(harness.shows(u"tryText"));
    EXPECT_EQ(harness.text(u"skipButton"), QStringLiteral("건너뛰기"));
}

TEST_F(OnboardingViewTest, TryItWaitsForTheSpeechModelTheOnboardingDownloads) {
    const SpeechModelInfo& standard = SpeechModelCatalogue::defaultModel();
    models.uninstallSpeechModel(standard.name);
    models.speechServer.reply(fakes::LocalHttpServer::Reply::Mode::neverAnswer);
    models.leavePartialSpeechModel(standard.name, 246 << 20);
    openOn(OnboardingStep::tryIt);
    ASSERT_TRUE(models.speechModels->isDownloading(standard)) << "the onboarding started it";
    // It continues the part once that is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !models.speechServer.requests.isEmpty(); }, 5000));
    EXPECT_EQ(harness.text(u"tryTitle"), QStringLiteral("받아쓰기 모델을 받는 중이에요 · 44%"));
    EXPECT_EQ(harness.text(u"tryHint"), QStringLiteral("다 받으면 fn을 눌러 한마디 해 보세요"));
    EXPECT_TRUE(harness.shows(u"tryProgress"));
    EXPECT_DOUBLE_EQ(property(u"tryProgress", "fraction").toDouble(), 0.44);
    EXPECT_FALSE(harness.shows(u"tryDownload"));

    // Trying anyway is no failed try: the card goes back to the download.
    models.transcription = TranscriptionOutcome::unavailable(TranscriptionOutcome::Kind::modelDownloading);
    models.dictate();
    ASSERT_EQ(models.recording->problem(), Problem::speechModelDownloading);
    harness.settle();
    EXPECT_FALSE(harness.shows(u"tryProblem"));
    EXPECT_EQ(harness.text(u"tryTitle"), QStringLiteral("받아쓰기 모델을 받는 중이에요 · 44%"));
    EXPECT_EQ(harness.text(u"skipButton"), QStringLiteral("건너뛰기"));

    models.speech->cancel();
    harness.settle();
    EXPECT_EQ(harness.text(u"tryTitle"), QStringLiteral("받아쓰기 모델이 아직 없어요"));
    EXPECT_FALSE(harness.shows(u"tryProgress"));
    ASSERT_TRUE(harness.shows(u"tryDownload"));
    EXPECT_EQ(harness.text(u"tryDownload"), QStringLiteral("받기"));

    // The server has no more answers than 404.
    harness.click(u"tryDownload");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !models.speech->failure().isEmpty(); }, 5000));
    harness.settle();
    EXPECT_EQ(harness.text(u"tryTitle"), QStringLiteral("받아쓰기 모델을 받지 못했어요"));
    EXPECT_EQ(harness.text(u"tryHint"), models.speech->failure());
    EXPECT_EQ(harness.text(u"tryDownload"), QStringLiteral("다시 받기"));

    models.installSpeechModel(standard.name);
    harness.settle();
    EXPECT_EQ(harness.text(u"tryTitle"), QStringLiteral("fn을 눌러 한마디 해 보세요"));
    EXPECT_FALSE(harness.shows(u"tryDownload"));
    EXPECT_FALSE(harness.shows(u"tryProgress"));
}

TEST_F(OnboardingViewTest, TheSignUpCardCannotBePickedAndContinueStaysDimmed) {
    open();
    QQuickItem* signUp = harness.item(u"pick:signUp");
    ASSERT_NE(signUp, nullptr);
    EXPECT_FALSE(signUp->isEnabled());
    EXPECT_NEAR(signUp->opacity(), 0.6, 1e-9);
    harness.click(u"pick:signUp");
    EXPECT_FALSE(models.onboarding->summaryMethod());

    QQuickItem* next = harness.item(u"continueButton");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_NEAR(next->opacity(), 0.35, 1e-9);
    harness.click(u"continueButton");
    EXPECT_EQ(models.onboarding->step(), OnboardingStep::summaryMethod);

    harness.click(u"pick:off");
    EXPECT_EQ(models.onboarding->summaryMethod(), SummaryMethod::off);
    EXPECT_TRUE(accessiblyChecked(u"pick:off"));
    EXPECT_FALSE(accessiblyChecked(u"pick:apiKey"));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_DOUBLE_EQ(next->opacity(), 1);
}

TEST_F(OnboardingViewTest, AKeyTypedInItsPasswordFieldIsSavedWithReturnAndOffersItsModels) {
    open();
    harness.click(u"pick:apiKey");
    ASSERT_TRUE(harness.shows(u"keyField:0"));
    EXPECT_EQ(property(u"keyField:0", "echoMode").toInt(), 2) << "TextInput.Password";
    EXPECT_TRUE(harness.shows(u"modelNote"));
    EXPECT_FALSE(harness.shows(u"modelRow"));

    harness.type(u"keyField:0", QStringLiteral("  "));
    EXPECT_FALSE(harness.item(u"keySave:0")->isEnabled()) << "only spaces";
    harness.type(u"keyField:0", QStringLiteral("sk-ant-secret"));
    EXPECT_TRUE(harness.item(u"keySave:0")->isEnabled());
    EXPECT_EQ(models.setup->apiKeyDraft(SummaryProvider::claude), "  sk-ant-secret");

    harness.press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"keySaved:0"); }, 2000));
    EXPECT_FALSE(harness.shows(u"keyField:0"));
    EXPECT_TRUE(harness.shows(u"keyField:1"));
    EXPECT_TRUE(harness.shows(u"modelRow"));
    EXPECT_FALSE(harness.shows(u"modelNote"));
    EXPECT_EQ(property(u"modelPicker", "currentText").toString(), QStringLiteral("Claude · Sonnet 5.5"));
    EXPECT_EQ(property(u"modelPicker", "count").toInt(), 2);
    EXPECT_TRUE(harness.item(u"continueButton")->isEnabled());
    for (const auto& line : models.log.lines) {
        EXPECT_EQ(line.message.find("sk-ant-secret"), std::string::npos) << line.message;
    }
}

TEST_F(OnboardingViewTest, OnlyCodexFoundOffersOnlyGpt6Luna) {
    models.agents = {SummaryProvider::chatGPT};
    open();
    EXPECT_EQ(harness.text(u"detail:subscription"),
              QStringLiteral("이미 로그인한 구독으로 다듬어요 (찾은 것: Codex)"));
    EXPECT_TRUE(harness.shows(u"tag:subscription:found"));
    EXPECT_TRUE(harness.shows(u"tag:subscription:experiment"));
    harness.click(u"pick:subscription");
    ASSERT_TRUE(harness.shows(u"modelRow"));
    EXPECT_EQ(property(u"modelPicker", "count").toInt(), 1);
    EXPECT_EQ(property(u"modelPicker", "currentText").toString(), QStringLiteral("ChatGPT · GPT-6 Luna"));
}

TEST_F(OnboardingViewTest, TheDotsReadAsOneElementAndTheIconTileStaysNavyInTheDark) {
    // Puts the light palette back whatever the outcome, for the tests after this one.
    struct LightAgain {
        ~LightAgain() { QGuiApplication::setPalette(light); }
        const QPalette light = QGuiApplication::palette();
    } lightAgain;
    open();
    QAccessibleInterface* dots = accessible(u"stepDots");
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->text(QAccessible::Name), QStringLiteral("6단계 가운데 4단계"));
    EXPECT_EQ(dots->childCount(), 0) << "the capsules are not read one by one";
    EXPECT_EQ(property(u"stepIcon", "color").value<QColor>(), Theme::navy());
    EXPECT_EQ(property(u"stepSymbol", "color").value<QColor>().rgba(), Theme::orange().rgba());
    EXPECT_EQ(property(u"stepDot:3", "color").value<QColor>(), Theme::navy()) << "the light accent";

    QGuiApplication::setPalette(fakes::darkPalette());
    harness.settle(300);
    EXPECT_EQ(property(u"stepIcon", "color").value<QColor>(), Theme::navy());
    EXPECT_EQ(property(u"stepSymbol", "color").value<QColor>().rgba(), Theme::orange().rgba());
    EXPECT_EQ(property(u"stepDot:3", "color").value<QColor>(), Theme::orange()) << "the dark accent";
}

} // namespace
} // namespace wordlark
