#include "platform/app_identifier.h"
#include "views/model_set.h"
#include "views/view_harness.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::string_literals;

QUrl address(std::string_view text) {
    return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

class SetupViewTest : public testing::Test {
protected:
    // Tall enough for the whole screen, so that every control can be clicked without scrolling.
    QQuickItem* open() {
        QQuickItem* view = harness.load(u"SetupView",
                                        {{"model", QVariant::fromValue(models.setup.get())},
                                         {"loginItem", QVariant::fromValue(models.loginItem.get())},
                                         {"speech", QVariant::fromValue(models.speech.get())},
                                         {"dictationKey", QVariant::fromValue(models.dictationKey.get())}},
                                        {700, 1500});
        EXPECT_NE(view, nullptr);
        return view;
    }

    void storeKey(SummaryProvider provider, const QByteArray& key) {
        models.keychain.items[{QString::fromUtf8(appIdentifier.data(), appIdentifier.size()),
                               APIKeyStore::account(provider)}] = key;
    }
    bool hasKey(SummaryProvider provider) const {
        return models.keychain.items.contains(
            {QString::fromUtf8(appIdentifier.data(), appIdentifier.size()), APIKeyStore::account(provider)});
    }

    // Lets the keychain's coroutines and the bindings they change run.
    void settle() { harness.settle(20); }

    // An item of the speech model's removal question: the key's question has items of the same names.
    QQuickItem* inRemovalDialog(const char* name) const {
        QObject* dialog = harness.find(u"removeSpeechModelDialog");
        QQuickItem* found = dialog ? dialog->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void clickInRemovalDialog(const char* name) {
        if (QQuickItem* target = inRemovalDialog(name)) {
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            QTest::mouseClick(&harness.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
            harness.settle();
        }
    }

    const SpeechModelInfo& standardModel = SpeechModelCatalogue::defaultModel();

    fakes::ModelSet models;
    fakes::ViewHarness harness;
};

TEST_F(SetupViewTest, TheSubtitleCountsTheRowsShown) {
    models.fnUsage.stored = std::int64_t{0};
    models.inputMonitoring.granted = false;
    models.setup->refresh();
    open();
    EXPECT_EQ(harness.text(u"pageTitle"), QStringLiteral("설정"));
    EXPECT_EQ(harness.text(u"pageSubtitle"),
              QStringLiteral("말할 준비 두 가지가 맞춰져야 말할 수 있어요. (1 / 2 끝남)"));

    models.inputMonitoring.granted = true;
    models.setup->refresh();
    EXPECT_TRUE(harness.text(u"pageSubtitle").endsWith(QStringLiteral("2 / 2 끝남)")));
}

TEST_F(SetupViewTest, AnUndeterminedMicrophoneIsAskedForAndADeniedOneSentToTheSettings) {
    models.microphone.state = MicrophoneAccess::undetermined;
    models.microphone.answer = MicrophoneAccess::denied;
    models.setup->refresh();
    open();
    EXPECT_EQ(harness.text(u"microphoneTrailing:button"), QStringLiteral("허용하기"));
    EXPECT_FALSE(harness.shows(u"microphoneCheck"));
    EXPECT_FALSE(harness.shows(u"microphoneRow:status"));

    harness.click(u"microphoneTrailing:button");
    settle();
    EXPECT_EQ(models.microphone.requests, 1);
    EXPECT_EQ(harness.text(u"microphoneTrailing:button"), QStringLiteral("설정에서 허용하기"));
    EXPECT_TRUE(models.systemSettings.opened.empty());

    harness.click(u"microphoneTrailing:button");
    EXPECT_EQ(models.microphone.requests, 1);
    ASSERT_EQ(models.systemSettings.opened.size(), 1u);
    EXPECT_EQ(models.systemSettings.opened.back(), address(SystemSettingsAddress::microphone));
}

TEST_F(SetupViewTest, AGrantedMicrophoneShowsItsStatusAndTheCheck) {
    open();
    EXPECT_TRUE(harness.shows(u"microphoneTrailing:status"));
    EXPECT_EQ(harness.text(u"microphoneTrailing:status"), QStringLiteral("허용됨"));
    EXPECT_FALSE(harness.shows(u"microphoneTrailing:button"));
    EXPECT_TRUE(harness.shows(u"microphoneCheck"));
    EXPECT_EQ(harness.find(u"microphoneRow:mark")->property("name").toString(),
              QStringLiteral("checkmark.circle.fill"));
}

TEST_F(SetupViewTest, FnDetectionStartsMonitoringAndOpensTheSettingsWhileStillNotAllowed) {
    models.inputMonitoring.granted = false;
    models.setup->refresh();
    open();
    EXPECT_EQ(harness.find(u"fnDetectionRow:mark")->property("name").toString(), QStringLiteral("circle"));

    harness.click(u"fnDetectionTrailing:button");
    ASSERT_EQ(models.systemSettings.opened.size(), 1u);
    EXPECT_EQ(models.systemSettings.opened.back(), address(SystemSettingsAddress::inputMonitoring));

    // Allowed by the time the button is pressed: monitoring starts and nothing opens.
    models.inputMonitoring.granted = true;
    harness.click(u"fnDetectionTrailing:button");
    EXPECT_EQ(models.systemSettings.opened.size(), 1u);
    EXPECT_EQ(harness.text(u"fnDetectionTrailing:status"), QStringLiteral("허용됨"));
}

TEST_F(SetupViewTest, TheGlobeKeyRowIsNotShownWhereNoSuchSettingExists) {
    models.fnUsage.stored = std::int64_t{1};
    models.setup->refresh();
    open();
    EXPECT_TRUE(harness.shows(u"fnDetectionRow"));
    EXPECT_FALSE(harness.shows(u"fnKeyRow"));
}

TEST_F(SetupViewTest, ASavedKeyBesideAFailedWrite) {
    storeKey(SummaryProvider::claude, "sk-ant-saved");
    models.setup->refreshKeys();
    models.keychain.writeFailure = -25293;
    open();
    settle();
    harness.type(u"keyField:1", QStringLiteral("sk-openai"));
    harness.click(u"saveKey:1");
    settle();

    EXPECT_EQ(harness.find(u"keyRow:0:mark")->property("name").toString(),
              QStringLiteral("checkmark.circle.fill"));
    EXPECT_TRUE(harness.shows(u"removeKey:0"));
    EXPECT_FALSE(harness.shows(u"keyField:0"));
    EXPECT_EQ(harness.text(u"keyRow:0:detail"),
              QStringLiteral("넣으면 받아쓴 글을 Anthropic(Claude)에 보내 크레딧으로 다듬어 와요. 키는 이 "
                             "컴퓨터의 키링에만 둬요"));

    EXPECT_EQ(harness.text(u"keyRow:1:detail"),
              QStringLiteral("키링을 읽거나 쓰지 못했어요. 다시 해 보세요"));
    EXPECT_EQ(harness.find(u"keyRow:1:mark")->property("name").toString(), QStringLiteral("circle"));
    EXPECT_TRUE(harness.shows(u"keyField:1"));
    EXPECT_FALSE(harness.shows(u"removeKey:1"));
    EXPECT_EQ(harness.find(u"keyField:1")->property("placeholderText").toString(), QStringLiteral("sk-…"));
    EXPECT_EQ(harness.find(u"keyField:1")->property("echoMode").toInt(), 2); // TextInput.Password
    EXPECT_FALSE(hasKey(SummaryProvider::chatGPT));
    // The typed key is neither saved nor in any log line.
    for (const auto& line : models.log.lines) {
        EXPECT_EQ(line.message.find("sk-openai"), std::string::npos) << line.message;
    }
}

TEST_F(SetupViewTest, ReturnInAKeyFieldSavesTheKey) {
    open();
    EXPECT_EQ(harness.find(u"keyField:0")->property("placeholderText").toString(),
              QStringLiteral("sk-ant-…"));
    harness.type(u"keyField:0", QStringLiteral(" sk-ant-new "));
    harness.press(Qt::Key_Return);
    settle();
    ASSERT_TRUE(hasKey(SummaryProvider::claude));
    EXPECT_EQ(models.keychain.items.begin()->second, QByteArray("sk-ant-new"));
    EXPECT_TRUE(harness.shows(u"removeKey:0"));
    EXPECT_FALSE(harness.shows(u"keyField:0"));
}

TEST_F(SetupViewTest, RemovingAKeyAsksFirst) {
    storeKey(SummaryProvider::claude, "sk-ant-saved");
    models.setup->refreshKeys();
    open();
    settle();

    harness.click(u"removeKey:0");
    ASSERT_TRUE(harness.find(u"removeKeyDialog")->property("visible").toBool());
    EXPECT_EQ(harness.text(u"confirmQuestion"), QStringLiteral("Claude 키를 지울까요?"));
    EXPECT_EQ(harness.text(u"confirmMessage"),
              QStringLiteral("지운 키는 되살릴 수 없어요. 다시 쓰려면 키를 새로 넣어야 해요."));
    EXPECT_EQ(harness.text(u"confirmAction"), QStringLiteral("지우기"));
    harness.click(u"confirmCancel");
    settle();
    EXPECT_TRUE(hasKey(SummaryProvider::claude));
    EXPECT_TRUE(harness.shows(u"removeKey:0"));

    harness.click(u"removeKey:0");
    harness.click(u"confirmAction");
    settle();
    EXPECT_FALSE(hasKey(SummaryProvider::claude));
    EXPECT_TRUE(harness.shows(u"keyField:0"));
    EXPECT_TRUE(harness.text(u"keyField:0").isEmpty());
}

TEST_F(SetupViewTest, PasteWithoutAccessibilityOffersThePermissionAndTheListOnlyWhileOn) {
    models.accessibility.trusted = false;
    models.setup->refresh();
    open();
    EXPECT_FALSE(harness.shows(u"allowPaste"));
    EXPECT_FALSE(harness.shows(u"submitApps"));

    harness.click(u"pasteSwitch");
    harness.settle(50); // the row lays out its new button
    EXPECT_TRUE(models.setup->autoPaste());
    EXPECT_EQ(models.accessibility.prompts, 1);
    EXPECT_TRUE(harness.shows(u"allowPaste"));
    EXPECT_TRUE(harness.shows(u"submitApps"));
    EXPECT_EQ(harness.text(u"pasteRow:detail"),
              QStringLiteral("X11이나 Wayland 세션에서만 써 넣을 수 있어요. 그 전에는 클립보드에만 넣어요"));
    EXPECT_LT(harness.item(u"allowPaste")->mapToScene({}).x(),
              harness.item(u"pasteSwitch")->mapToScene({}).x());
    // The default applications, by identifier since none of them is installed here.
    EXPECT_EQ(harness.text(u"submitAppName:com.openai.chat"), QStringLiteral("com.openai.chat"));

    harness.click(u"allowPaste");
    ASSERT_EQ(models.systemSettings.opened.size(), 1u);
    EXPECT_EQ(models.systemSettings.opened.back(), address(SystemSettingsAddress::accessibility));

    harness.click(u"pasteSwitch");
    EXPECT_FALSE(models.setup->autoPaste());
    EXPECT_FALSE(harness.shows(u"submitApps"));
    EXPECT_FALSE(harness.shows(u"allowPaste"));
    EXPECT_EQ(
        harness.text(u"pasteRow:detail"),
        QStringLiteral("켜 두면 말을 끝냈을 때 글 쓰던 곳에 바로 들어가요. 꺼 두면 클립보드에만 넣어요"));
}

TEST_F(SetupViewTest, RemovingASubmitAppTakesItsLineAway) {
    models.setup->setAutoPaste(true);
    open();
    ASSERT_TRUE(harness.shows(u"submitApp:com.openai.codex"));
    harness.click(u"removeSubmitApp:com.openai.codex");
    EXPECT_FALSE(models.setup->submitApps().contains("com.openai.codex"));
    EXPECT_FALSE(harness.shows(u"submitApp:com.openai.codex"));
    EXPECT_TRUE(harness.shows(u"submitApp:com.openai.chat"));
}

TEST_F(SetupViewTest, TheAppChooserAddsTheChosenApplicationAndCancelChangesNothing) {
    models.applications.applications = {{"org.example.Editor", "편집기", "", true},
                                        {"firefox-esr", "Firefox", "", true},
                                        {"helper", "Helper", "", false}};
    models.setup->setAutoPaste(true);
    open();

    harness.click(u"addSubmitApp");
    ASSERT_TRUE(harness.find(u"appChooser")->property("visible").toBool());
    EXPECT_TRUE(harness.shows(u"application:firefox-esr"));
    EXPECT_FALSE(harness.shows(u"application:helper"));
    EXPECT_FALSE(harness.item(u"chooserConfirm")->isEnabled());
    harness.click(u"application:org.example.Editor");
    harness.click(u"chooserCancel");
    settle();
    EXPECT_FALSE(harness.find(u"appChooser")->property("visible").toBool());
    EXPECT_FALSE(models.setup->submitApps().contains("org.example.Editor"));

    harness.click(u"addSubmitApp");
    EXPECT_FALSE(harness.item(u"chooserConfirm")->isEnabled());
    harness.click(u"application:org.example.Editor");
    EXPECT_TRUE(harness.item(u"chooserConfirm")->isEnabled());
    harness.click(u"chooserConfirm");
    settle();
    EXPECT_FALSE(harness.find(u"appChooser")->property("visible").toBool());
    EXPECT_TRUE(models.setup->submitApps().contains("org.example.Editor"));
    EXPECT_EQ(models.settings.values.value("submitApps").toStringList(),
              (QStringList{"com.anthropic.claudefordesktop", "com.openai.chat", "com.openai.codex",
                           "org.example.Editor"}));
    EXPECT_EQ(harness.text(u"submitAppName:org.example.Editor"), QStringLiteral("편집기"));
}

TEST_F(SetupViewTest, SwitchingToGpt6LunaChangesTheBillingDescription) {
    open();
    EXPECT_EQ(harness.find(u"modelPicker")->property("displayText").toString(), QStringLiteral("Sonnet 5.5"));
    EXPECT_EQ(harness.text(u"billingRow:detail"),
              QStringLiteral("Claude 키의 크레딧으로 다듬다가 크레딧이 모자라거나 키가 없으면 이 컴퓨터에 "
                             "로그인한 Claude Code "
                             "구독으로 다듬어요"));

    harness.click(u"modelPicker");
    harness.settle(50); // the list of the opened popup lays out its rows
    harness.click(u"modelChoice:2");
    EXPECT_EQ(models.setup->summaryModel(), SummaryModel::gpt6Luna);
    EXPECT_EQ(models.settings.values.value("summaryModel").toString(), QStringLiteral("gpt-6-luna"));
    EXPECT_EQ(harness.find(u"modelPicker")->property("displayText").toString(), QStringLiteral("GPT-6 Luna"));
    EXPECT_EQ(
        harness.text(u"billingRow:detail"),
        QStringLiteral(
            "OpenAI 키의 크레딧으로 다듬다가 크레딧이 모자라거나 키가 없으면 이 컴퓨터의 Codex에 로그인한 "
            "ChatGPT 구독으로 다듬어요"));
}

TEST_F(SetupViewTest, TheBillingPickerStoresTheChoice) {
    open();
    EXPECT_EQ(harness.find(u"billingPicker")->property("displayText").toString(),
              QStringLiteral("크레딧 먼저, 떨어지면 구독"));
    harness.item(u"billingPicker")->forceActiveFocus();
    harness.press(Qt::Key_Up);
    EXPECT_EQ(models.setup->summaryBilling(), SummaryBilling::subscriptionOnly);
    EXPECT_EQ(harness.find(u"billingPicker")->property("displayText").toString(), QStringLiteral("구독만"));
    EXPECT_EQ(harness.text(u"billingRow:detail"),
              QStringLiteral("이 컴퓨터에 로그인한 Claude Code 구독으로 다듬어요. 크레딧은 쓰지 않아요"));
}

TEST_F(SetupViewTest, ChoosingAMicrophoneStoresIt) {
    open();
    EXPECT_EQ(harness.find(u"microphonePicker")->property("displayText").toString(),
              QStringLiteral("시스템이 고른 마이크 (내장 마이크)"));
    EXPECT_EQ(harness.find(u"microphonePicker")->property("count").toInt(), 3);
    harness.item(u"microphonePicker")->forceActiveFocus();
    harness.press(Qt::Key_Down);
    harness.press(Qt::Key_Down);
    EXPECT_EQ(models.setup->selectedInputID(), "USB-1");
    EXPECT_EQ(models.settings.values.value("audioInputID").toString(), QStringLiteral("USB-1"));
    EXPECT_EQ(harness.find(u"microphonePicker")->property("displayText").toString(),
              QStringLiteral("USB 마이크"));

    harness.press(Qt::Key_Home);
    EXPECT_EQ(models.setup->selectedInputID(), std::nullopt);
    EXPECT_FALSE(models.settings.values.contains(QStringLiteral("audioInputID")));
}

TEST_F(SetupViewTest, AnUnpluggedChoiceIsShownSelectedWithItsCaption) {
    models.setup->setSelectedInputID("USB-2");
    open();
    EXPECT_EQ(harness.find(u"microphonePicker")->property("displayText").toString(),
              QStringLiteral("전에 고른 마이크 (지금은 연결 안 됨)"));
    EXPECT_EQ(harness.text(u"listenCaption"),
              QStringLiteral("고른 마이크가 연결돼 있지 않아서, 시스템이 고른 마이크로 녹음해요."));

    // Plugged in again, it is an ordinary entry.
    models.inputs.plug({{"BuiltIn", "내장 마이크"}, {"USB-2", "새 USB 마이크"}},
                       AudioInput{"BuiltIn", "내장 마이크"});
    EXPECT_EQ(harness.find(u"microphonePicker")->property("displayText").toString(),
              QStringLiteral("새 USB 마이크"));
    EXPECT_EQ(harness.text(u"listenCaption"),
              QStringLiteral("누르면 잠깐 마이크를 켜서 소리 크기를 보여 줘요."));
}

TEST_F(SetupViewTest, TheListenButtonTogglesTheCheckAndTheBarFollowsTheLevel) {
    open();
    EXPECT_EQ(harness.text(u"listenButton"), QStringLiteral("잘 들리는지 보기"));
    harness.click(u"listenButton");
    ASSERT_TRUE(models.checkRecorder.running);
    EXPECT_EQ(models.checkRecorder.starts.back().file, std::nullopt);
    EXPECT_EQ(harness.text(u"listenButton"), QStringLiteral("그만 듣기"));
    EXPECT_EQ(harness.text(u"listenCaption"),
              QStringLiteral("말해 보세요. 막대가 움직이면 잘 들리는 거예요."));

    models.checkRecorder.onLevel(0.42f);
    settle();
    QQuickItem* bar = harness.item(u"levelBar");
    EXPECT_NEAR(harness.item(u"levelFill")->width(), bar->width() * 0.42, 1.0);
    // Screen readers find the bar under its row as a progress bar and read its value.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("소리 크기"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("42퍼센트"));
    ASSERT_NE(accessible->valueInterface(), nullptr);
    EXPECT_EQ(accessible->valueInterface()->currentValue().toDouble(), 42);
    EXPECT_EQ(accessible->valueInterface()->minimumValue().toDouble(), 0);
    EXPECT_EQ(accessible->valueInterface()->maximumValue().toDouble(), 100);
    QAccessibleInterface* parent = accessible->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_GE(parent->indexOfChild(accessible), 0) << "the bar is in the tree, not beside it";

    harness.click(u"listenButton");
    EXPECT_FALSE(models.checkRecorder.running);
    EXPECT_EQ(harness.text(u"listenButton"), QStringLiteral("잘 들리는지 보기"));
    EXPECT_EQ(harness.text(u"listenCaption"),
              QStringLiteral("누르면 잠깐 마이크를 켜서 소리 크기를 보여 줘요."));
    EXPECT_EQ(harness.item(u"levelFill")->width(), 0);
    EXPECT_EQ(accessible->valueInterface()->currentValue().toDouble(), 0);
}

TEST_F(SetupViewTest, AFailedListenSaysSo) {
    models.checkRecorder.startFailure = "no device";
    open();
    harness.click(u"listenButton");
    EXPECT_EQ(harness.text(u"listenCaption"),
              QStringLiteral("이 마이크를 켜지 못했어요. 다른 마이크를 골라 보세요."));
    EXPECT_EQ(harness.text(u"listenButton"), QStringLiteral("잘 들리는지 보기"));
}

TEST_F(SetupViewTest, HidingOrClosingTheViewStopsARunningCheck) {
    QQuickItem* view = open();
    harness.click(u"listenButton");
    ASSERT_TRUE(models.checkRecorder.running);
    view->setVisible(false);
    EXPECT_FALSE(models.checkRecorder.running);
    EXPECT_FALSE(models.setup->isListening());

    view->setVisible(true);
    harness.click(u"listenButton");
    ASSERT_TRUE(models.checkRecorder.running);
    delete view;
    EXPECT_FALSE(models.checkRecorder.running);
}

TEST_F(SetupViewTest, TheSwitchesShowAndSetTheirSettings) {
    open();
    EXPECT_TRUE(harness.find(u"terminalSwitch")->property("checked").toBool());
    harness.click(u"terminalSwitch");
    EXPECT_FALSE(models.setup->terminalPaste());
    EXPECT_EQ(models.settings.values.value("terminalPaste").toBool(), false);
    EXPECT_FALSE(harness.find(u"terminalSwitch")->property("checked").toBool());
}

TEST_F(SetupViewTest, TheLoginSwitchShowsTheStatusReadAfterEachChange) {
    open();
    EXPECT_EQ(harness.text(u"loginRow:detail"), QStringLiteral("켜 두면 컴퓨터를 켤 때 패널에 저절로 떠요"));

    models.loginItemPort.failure = "no";
    harness.click(u"loginSwitch");
    EXPECT_EQ(models.loginItemPort.registrations, 1);
    EXPECT_FALSE(harness.find(u"loginSwitch")->property("checked").toBool());
    EXPECT_EQ(harness.text(u"loginRow:detail"), QStringLiteral("바꾸지 못했어요. 다시 해 보세요"));

    models.loginItemPort.failure.reset();
    models.loginItemPort.statusAfterRegistering = LoginItemStatus::requiresApproval;
    harness.click(u"loginSwitch");
    EXPECT_FALSE(harness.find(u"loginSwitch")->property("checked").toBool());
    EXPECT_EQ(harness.text(u"loginRow:detail"),
              QStringLiteral("데스크톱의 시작 프로그램 설정에서 Wordlark를 허용해 주세요"));

    models.loginItemPort.statusAfterRegistering = LoginItemStatus::enabled;
    harness.click(u"loginSwitch");
    EXPECT_TRUE(harness.find(u"loginSwitch")->property("checked").toBool());
    EXPECT_EQ(harness.text(u"loginRow:detail"), QStringLiteral("켜 두면 컴퓨터를 켤 때 패널에 저절로 떠요"));
}

TEST_F(SetupViewTest, TheOnboardingButtonAsksForTheOnboarding) {
    QQuickItem* view = open();
    QSignalSpy asked(view, SIGNAL(showOnboarding()));
    harness.click(u"showOnboarding");
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(SetupViewTest, AMissingSpeechModelIsDownloadedWithItsProgressAndCanBeStopped) {
    models.uninstallSpeechModel(standardModel.name);
    models.speechServer.reply(fakes::LocalHttpServer::Reply::Mode::neverAnswer);
    open();
    EXPECT_EQ(harness.text(u"speechModelRow:title"), QStringLiteral("받아쓰기 모델"));
    EXPECT_EQ(harness.find(u"speechModelRow:mark")->property("name").toString(), QStringLiteral("circle"));
    EXPECT_EQ(harness.text(u"speechModelStatus"), QStringLiteral("아직 받지 않았어요 · 547MB"));
    EXPECT_EQ(harness.text(u"downloadSpeechModel"), QStringLiteral("받기"));
    EXPECT_FALSE(harness.shows(u"speechModelProgress"));
    EXPECT_FALSE(harness.shows(u"cancelSpeechModel"));
    EXPECT_FALSE(harness.shows(u"removeSpeechModel"));
    EXPECT_FALSE(harness.shows(u"speechModelFailure"));

    models.leavePartialSpeechModel(standardModel.name, 246 << 20);
    harness.click(u"downloadSpeechModel");
    EXPECT_TRUE(models.speechModels->isDownloading(standardModel));
    EXPECT_TRUE(harness.shows(u"speechModelProgress"));
    EXPECT_DOUBLE_EQ(harness.find(u"speechModelProgress")->property("fraction").toDouble(), 0.449);
    EXPECT_EQ(harness.text(u"speechModelStatus"), QStringLiteral("받는 중 · 246MB / 547MB"));
    EXPECT_EQ(harness.text(u"cancelSpeechModel"), QStringLiteral("그만 받기"));
    EXPECT_FALSE(harness.shows(u"downloadSpeechModel"));

    harness.click(u"cancelSpeechModel");
    EXPECT_FALSE(models.speechModels->isDownloading(standardModel));
    EXPECT_TRUE(harness.shows(u"downloadSpeechModel"));
    EXPECT_FALSE(harness.shows(u"speechModelProgress"));
    EXPECT_FALSE(harness.shows(u"speechModelFailure")) << "stopping is no failure";
}

TEST_F(SetupViewTest, AFailedDownloadSaysWhyAndOffersToDownloadAgain) {
    models.uninstallSpeechModel(standardModel.name);
    open();
    harness.click(u"downloadSpeechModel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"speechModelFailure"); }, 5000));
    EXPECT_EQ(harness.text(u"speechModelFailureText"), models.speech->failure());
    EXPECT_EQ(harness.text(u"downloadSpeechModel"), QStringLiteral("다시 받기"));

    models.speechServer.reply(fakes::LocalHttpServer::Reply::Mode::neverAnswer);
    harness.click(u"downloadSpeechModel");
    EXPECT_FALSE(harness.shows(u"speechModelFailure"));
    EXPECT_TRUE(harness.shows(u"cancelSpeechModel"));
}

TEST_F(SetupViewTest, AnInstalledSpeechModelIsRemovedOnlyAfterAskingFirst) {
    open();
    EXPECT_EQ(harness.find(u"speechModelRow:mark")->property("name").toString(),
              QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(harness.text(u"speechModelStatus"), QStringLiteral("받아 두었어요 · 547MB"));
    EXPECT_FALSE(harness.shows(u"downloadSpeechModel"));

    harness.click(u"removeSpeechModel");
    ASSERT_TRUE(harness.find(u"removeSpeechModelDialog")->property("visible").toBool());
    EXPECT_EQ(inRemovalDialog("confirmQuestion")->property("text").toString(),
              QStringLiteral("large-v3-turbo-q5_0 모델을 지울까요?"));
    EXPECT_EQ(inRemovalDialog("confirmMessage")->property("text").toString(),
              QStringLiteral("지우면 547MB만큼 자리가 비어요. 다시 쓰려면 새로 받아야 해요."));
    clickInRemovalDialog("confirmCancel");
    EXPECT_TRUE(models.speechModels->isInstalled(standardModel));

    harness.click(u"removeSpeechModel");
    clickInRemovalDialog("confirmAction");
    EXPECT_FALSE(models.speechModels->isInstalled(standardModel));
    EXPECT_EQ(harness.find(u"speechModelRow:mark")->property("name").toString(), QStringLiteral("circle"));
    EXPECT_TRUE(harness.shows(u"downloadSpeechModel"));
}

TEST_F(SetupViewTest, ThePickerChoosesAnotherSpeechModelAndSaysWhatEachIs) {
    models.installSpeechModel("small");
    open();
    auto* picker = harness.find(u"speechModelPicker");
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("large-v3-turbo-q5_0"));

    harness.click(u"speechModelPicker");
    harness.settle(50); // the list of the opened popup lays out its rows
    EXPECT_EQ(harness.text(u"speechModelChoiceDetail:0"), QStringLiteral("547MB · 기본 · 받아 둠"));
    EXPECT_EQ(harness.text(u"speechModelChoiceDetail:4"), QStringLiteral("466MB · 받아 둠"));
    harness.click(u"speechModelChoice:3");
    EXPECT_EQ(models.settings.values.value("speechModel").toString(), QStringLiteral("medium"));
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("medium"));
    EXPECT_EQ(harness.text(u"speechModelStatus"),
              QStringLiteral("아직 받지 않았어요 · 1.5GB · 그동안 large-v3-turbo-q5_0 모델로 받아써요"));
    EXPECT_EQ(harness.text(u"downloadSpeechModel"), QStringLiteral("받기"));
}

} // namespace
} // namespace wordlark
