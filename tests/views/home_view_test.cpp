/*
 * Checks the home screen in two ways: the loaded view with its texts, callout and model menu, and
 * the HomeScreen object alone with the signals it sends. Tests change the fake microphone, clock,
 * settings or speech server, then compare what the screen says or which section it opens. Texts
 * that follow a later change are waited for, and those read straight after loading are not. Model
 * choices are checked in the setup and in the stored settings as well as on the screen.
 */
#include "app/home/home_screen.h"
#include "views/model_set.h"
#include "views/view_harness.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

class HomeViewTest : public testing::Test {
protected:
    // Models changed before this call show in the first state of the view; changes made afterwards
    // reach it through its bindings.
    void open() {
        ASSERT_NE(harness.load(u"HomeView", {{"main", QVariant::fromValue(models.main.get())},
                                             {"recording", QVariant::fromValue(models.recording.get())},
                                             {"history", QVariant::fromValue(models.history.get())},
                                             {"setup", QVariant::fromValue(models.setup.get())},
                                             {"speech", QVariant::fromValue(models.speech.get())}}),
                  nullptr);
    }

    // Gives false after 2 seconds without the expected text, so the caller decides whether that
    // ends the test.
    bool waitForText(QStringView objectName, const QString& expected) {
        return QTest::qWaitFor([&] { return harness.text(objectName) == expected; }, 2000);
    }

    // Reads the menu's own state, because its items say nothing about whether it is still closing.
    bool menuIsOpen() const { return harness.find(u"modelMenu")->property("opened").toBool(); }

    // Declared before the harness, so that the view is destroyed while its models still exist.
    fakes::ModelSet models;
    fakes::ViewHarness harness;
};

TEST_F(HomeViewTest, ReadyAndIdleInvitesToPressWithPolishing) {
    open();
    EXPECT_EQ(harness.text(u"heroTitle"), QStringLiteral("누르고 말하세요"));
    EXPECT_EQ(harness.text(u"heroSubtitle"), QStringLiteral("다시 누르면 다듬어서 클립보드에 넣어요"));
    EXPECT_EQ(harness.text(u"modelLine"), QStringLiteral("Claude · Sonnet 5.5"));
    EXPECT_FALSE(harness.shows(u"callout"));
    // The wave has its full number of levels even before anything was recorded.
    EXPECT_EQ(harness.item(u"heroWave")->property("levels").toList().size(), RecordingModel::levelCount);
}

TEST_F(HomeViewTest, WhileRecordingTheTitleCountsAndTheWaveFollowsTheLevels) {
    open();
    models.pressFn();
    ASSERT_EQ(models.recording->phase(), RecordingPhase::recording);
    EXPECT_EQ(harness.text(u"heroTitle"), QStringLiteral("듣고 있어요 · 0:00"));
    EXPECT_EQ(harness.text(u"heroSubtitle"), QStringLiteral("fn을 다시 누르면 끝나요"));

    // Only the fake clock moves, with no new press. The title is waited for until it has read the
    // time again: 65 seconds are shown as 1:05.
    models.now += 65s;
    EXPECT_TRUE(waitForText(u"heroTitle", QStringLiteral("듣고 있어요 · 1:05")));

    models.recorder.onLevel(1.0f);
    // The newest level goes to the end of the list.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return harness.item(u"heroWave")->property("levels").toList().last().toDouble() == 1.0; },
        2000));
}

TEST_F(HomeViewTest, WhileFinishingTheCardSaysItIsPolishing) {
    // Without holding the transcription, finishing could be over before the texts are read.
    models.holdTranscription = true;
    open();
    // The first press starts recording, the second ends it.
    models.pressFn();
    models.pressFn();
    ASSERT_EQ(models.recording->phase(), RecordingPhase::finishing);
    EXPECT_TRUE(waitForText(u"heroTitle", QStringLiteral("다듬고 있어요…")));
    EXPECT_EQ(harness.text(u"heroSubtitle"), QStringLiteral("곧 화면 위에 보여 드려요"));
}

TEST_F(HomeViewTest, CreditOnlyWithoutAKeySaysTheTranscriptGoesAsSpoken) {
    // Credit alone needs a key, and none is stored, so the screen promises the transcript as
    // spoken although polishing is on.
    models.setup->setSummaryBilling(SummaryBilling::creditOnly);
    open();
    EXPECT_EQ(harness.text(u"heroSubtitle"), QStringLiteral("다시 누르면 받아써서 클립보드에 넣어요"));
    EXPECT_EQ(harness.text(u"modelLine"), QStringLiteral("말한 그대로 · Claude 키가 없어요"));

    // The missing key named is that of the chosen model's provider, so another choice changes the
    // line.
    models.setup->setSummaryModel(SummaryModel::gpt6Luna);
    EXPECT_TRUE(waitForText(u"modelLine", QStringLiteral("말한 그대로 · OpenAI 키가 없어요")));
}

TEST_F(HomeViewTest, ChoosingAModelWhilePolishingIsOffTurnsItOn) {
    models.setup->setSummaryOn(false);
    open();
    EXPECT_EQ(harness.text(u"modelLine"), QStringLiteral("말한 그대로"));
    EXPECT_EQ(harness.text(u"heroSubtitle"), QStringLiteral("다시 누르면 받아써서 클립보드에 넣어요"));

    harness.click(u"modelMenuButton");
    ASSERT_TRUE(menuIsOpen());
    // With polishing off, the tick is on the off item and not on the model that is still
    // remembered.
    EXPECT_TRUE(harness.shows(u"check:말한 그대로 (다듬지 않기)"));
    EXPECT_FALSE(harness.shows(u"check:Sonnet 5.5"));

    harness.click(u"modelItem:Haiku 5.5");
    // One click does both: it turns polishing on and selects the model.
    EXPECT_TRUE(models.setup->summaryOn());
    EXPECT_EQ(models.setup->summaryModel(), SummaryModel::haiku);
    // Both choices are also written to the settings, the model under its full identifier.
    EXPECT_EQ(models.settings.value(QStringLiteral("summaryOn")), QVariant(true));
    EXPECT_EQ(models.settings.value(QStringLiteral("summaryModel")),
              QVariant(QStringLiteral("claude-haiku-5-5")));
    EXPECT_TRUE(waitForText(u"modelLine", QStringLiteral("Claude · Haiku 5.5")));
    // The menu may take a moment to close, and it has to be closed before the button is clicked to
    // open it again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menuIsOpen(); }, 2000));

    harness.click(u"modelMenuButton");
    EXPECT_TRUE(harness.shows(u"check:Haiku 5.5"));
    EXPECT_FALSE(harness.shows(u"check:말한 그대로 (다듬지 않기)"));
}

TEST_F(HomeViewTest, TheOffItemTurnsPolishingOffAndKeepsTheModel) {
    open();
    harness.click(u"modelMenuButton");
    EXPECT_TRUE(harness.shows(u"check:Sonnet 5.5"));
    harness.click(u"polishOffItem");
    EXPECT_FALSE(models.setup->summaryOn());
    // The chosen model is kept, so turning polishing on again need not ask for it.
    EXPECT_EQ(models.setup->summaryModel(), SummaryModel::sonnet);
    EXPECT_TRUE(waitForText(u"modelLine", QStringLiteral("말한 그대로")));
}

TEST_F(HomeViewTest, NotReadyShowsTheCalloutThatOpensTheSettings) {
    // A stored 1 means the fn key is not ready, and a stored 0, further down, that it is. The
    // setup notices either only through refresh().
    models.fnUsage.stored = std::int64_t{1};
    models.setup->refresh();
    ASSERT_EQ(models.setup->readyCount(), 2);
    open();
    ASSERT_TRUE(harness.shows(u"callout"));
    EXPECT_EQ(harness.text(u"calloutText"),
              QStringLiteral("아직 준비가 덜 됐어요. 마이크와 fn 키를 맞춰야 말할 수 있어요."));
    EXPECT_EQ(harness.text(u"calloutAction"), QStringLiteral("설정으로 가기"));
    harness.click(u"calloutAction");
    EXPECT_EQ(models.main->section(), MainModel::Section::settings);

    models.fnUsage.stored = std::int64_t{0};
    models.setup->refresh();
    // The callout goes by itself once everything is ready, without loading the view again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !harness.shows(u"callout"); }, 2000));
}

TEST_F(HomeViewTest, AProblemShowsItsMessageWithASettingsButtonOnlyForPermissions) {
    open();
    // The transcription succeeds but holds no words, which is a problem the settings cannot solve,
    // so there is no button.
    models.transcription = TranscriptionOutcome::finished(Transcript::nothingHeard(), {});
    models.dictate();
    ASSERT_EQ(models.recording->problem(), Problem::nothingHeard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"callout"); }, 2000));
    EXPECT_EQ(harness.text(u"calloutText"), QStringLiteral("말소리가 들리지 않았어요. 다시 말해 주세요"));
    EXPECT_FALSE(harness.shows(u"calloutAction"));

    // The microphone refused at the press, before the watcher reads the permissions again.
    models.microphone.answer = MicrophoneAccess::denied;
    // The new problem takes the place of the old one in the same callout, this time with a button.
    models.pressFn();
    ASSERT_EQ(models.recording->problem(), Problem::microphoneAccess);
    ASSERT_TRUE(waitForText(u"calloutText", QStringLiteral("마이크를 쓸 수 없어요. 마이크를 허용해 주세요")));
    ASSERT_TRUE(harness.shows(u"calloutAction"));
    EXPECT_EQ(harness.text(u"calloutAction"), QStringLiteral("설정 보기"));
    harness.click(u"calloutAction");
    EXPECT_EQ(models.main->section(), MainModel::Section::settings);
}

TEST_F(HomeViewTest, ASpeechModelMissingOrOnItsWayIsCalledOutWithTheWayToTheSettings) {
    const SpeechModelInfo& standard = SpeechModelCatalogue::defaultModel();
    // Removed before loading, so the callout is there from the start.
    models.uninstallSpeechModel(standard.name);
    open();
    ASSERT_TRUE(harness.shows(u"callout"));
    EXPECT_EQ(harness.text(u"calloutText"),
              QStringLiteral("받아쓰기 모델이 아직 없어요. 받아 두어야 말을 글로 바꿀 수 있어요."));
    EXPECT_EQ(harness.text(u"calloutAction"), QStringLiteral("설정으로 가기"));

    // The server sends nothing, so the percentage stays where the partial file puts it.
    models.speechServer.reply(fakes::LocalHttpServer::Reply::Mode::neverAnswer);
    // The 246 MiB already on disk count as progress, which makes 44% of this model's size.
    models.leavePartialSpeechModel(standard.name, 246 << 20);
    models.speech->download();
    EXPECT_TRUE(
        waitForText(u"calloutText", QStringLiteral("받아쓰기 모델을 받는 중이에요 · 44%. 다 받으면 바로 "
                                                   "말할 수 있어요.")));
    EXPECT_EQ(harness.text(u"calloutAction"), QStringLiteral("설정 보기"));
    harness.click(u"calloutAction");
    EXPECT_EQ(models.main->section(), MainModel::Section::settings);

    // Another model arrives by other means: dictation can be heard again.
    models.installSpeechModel("base");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !harness.shows(u"callout"); }, 2000));
}

TEST_F(HomeViewTest, AppearingDropsExpiredDictations) {
    models.addHistory("지난주에 말한 것");
    ASSERT_EQ(models.history->entries().size(), 1u);
    // Eight days is past the seven that entries are kept; loading the view, not the clock, removes
    // the entry.
    models.now += 8 * 24h;
    open();
    EXPECT_TRUE(models.history->entries().empty());
}

// Levels arrive many times a second while recording, so they must not make the texts or the menu
// refresh.
TEST(HomeScreen, LevelUpdatesTouchOnlyTheWave) {
    fakes::ModelSet models;
    HomeScreen screen;
    screen.setRecording(models.recording.get());
    screen.setSetup(models.setup.get());
    // Pressed before the spies are made, so the signals of the press itself are not counted.
    models.pressFn();
    QSignalSpy texts(&screen, &HomeScreen::textsChanged);
    QSignalSpy wave(&screen, &HomeScreen::waveChanged);
    QSignalSpy menu(&screen, &HomeScreen::menuChanged);

    models.recorder.onLevel(0.5f);
    // The level is passed on later rather than inside the call, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wave.count() == 1; }, 2000));
    EXPECT_EQ(texts.count(), 0);
    EXPECT_EQ(menu.count(), 0);

    models.setup->setSummaryOn(false);
    // Turning polishing off announces the menu at once and leaves the count of the wave as it was.
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(wave.count(), 1);
}

TEST(HomeScreen, ChooseModelIgnoresAnIndexOutsideTheModels) {
    fakes::ModelSet models;
    HomeScreen screen;
    screen.setSetup(models.setup.get());
    // Polishing is off first, so an index wrongly accepted would show by turning it on.
    models.setup->setSummaryOn(false);
    // The valid indexes run from 0 to 2, so these are the nearest ones outside at either end.
    for (const int index : {-1, 3}) {
        screen.chooseModel(index);
        EXPECT_FALSE(models.setup->summaryOn()) << index;
        EXPECT_EQ(models.setup->summaryModel(), SummaryModel::sonnet) << index;
    }
    // An index is the number of the model in the enumeration; a valid one turns polishing on as a
    // click in the menu does.
    screen.chooseModel(static_cast<int>(SummaryModel::gpt6Luna));
    EXPECT_TRUE(models.setup->summaryOn());
    EXPECT_EQ(models.setup->summaryModel(), SummaryModel::gpt6Luna);
}

} // namespace
} // namespace wordlark
