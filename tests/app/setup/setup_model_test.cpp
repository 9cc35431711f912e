#include "app/setup/setup_model.h"
#include "support/fake_applications.h"
#include "support/fake_audio_inputs.h"
#include "support/fake_audio_recorder.h"
#include "support/fake_keychain.h"
#include "support/fake_log.h"
#include "support/fake_permissions.h"
#include "support/fake_settings_store.h"
#include "support/fake_timers.h"
#include "support/fake_workspace.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <thread>

namespace wordlark {
namespace {

using namespace std::chrono_literals;
using fakes::FakeLog;

const AudioInput builtIn{"BuiltIn", "MacBook Pro 마이크"};
const AudioInput usb{"USB-1", "USB 마이크"};

constexpr std::int32_t interactionNotAllowed = -25308;

class SetupModelTest : public testing::Test {
protected:
    SetupModelTest() {
        inputs.inputs = {builtIn, usb};
        inputs.defaultDevice = builtIn;
    }

    // With timers whose time the test runs: the watcher first, then the microphone check's limit.
    SetupModel& model(SetupTimings timings = {}) {
        timings.makeTimer = timers.maker();
        if (!model_) {
            model_ = std::make_unique<SetupModel>(
                SetupPorts{settings, keys, microphone, inputMonitoring, fnUsage, accessibility, inputs,
                           recorder, systemSettings, applications, log},
                [this] { ++monitoringStarts; }, timings);
        }
        return *model_;
    }

    fakes::FakeTimer& watcher() { return *timers.made.at(0); }
    fakes::FakeTimer& listenLimit() { return *timers.made.at(1); }

    void storeKey(SummaryProvider provider, const QByteArray& key) {
        keychain.items[{QStringLiteral("app.wordlark.Wordlark"), APIKeyStore::account(provider)}] = key;
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> messages;
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.category, "setup");
            EXPECT_EQ(line.level, LogLevel::error);
            messages.push_back(line.message);
        }
        return messages;
    }

    fakes::FakeTimers timers;
    fakes::FakeSettingsStore settings;
    fakes::FakeKeychain keychain;
    APIKeyStore keys{keychain};
    fakes::FakeMicrophoneAccess microphone;
    fakes::FakeInputMonitoringAccess inputMonitoring;
    fakes::FakeFnUsage fnUsage;
    fakes::FakeAccessibility accessibility;
    fakes::FakeAudioInputs inputs;
    fakes::FakeAudioRecorder recorder;
    fakes::FakeSystemSettings systemSettings;
    fakes::FakeApplications applications;
    FakeLog log;
    int monitoringStarts = 0;

private:
    std::unique_ptr<SetupModel> model_;
};

TEST_F(SetupModelTest, CreationReadsThePermissionsTheInputsAndTheStoredSettings) {
    microphone.state = MicrophoneAccess::undetermined;
    inputMonitoring.granted = true;
    fnUsage.stored = std::string("0");
    accessibility.trusted = true;
    settings.values = {{"autoPaste", true},
                       {"terminalPaste", false},
                       {"summaryOn", false},
                       {"summaryModel", QStringLiteral("claude-haiku-5-5")},
                       {"summaryBilling", QStringLiteral("creditOnly")},
                       {"audioInputID", QStringLiteral("USB-1")},
                       {"submitApps", QStringList{QStringLiteral("b"), QStringLiteral("a")}}};

    const SetupModel& setup = model();
    EXPECT_EQ(setup.microphone(), MicrophoneAccess::undetermined);
    EXPECT_TRUE(setup.hotkeyAllowed());
    EXPECT_FALSE(setup.fnKeyFree());
    EXPECT_EQ(setup.inputs(), (AudioInputList{builtIn, usb}));
    EXPECT_EQ(setup.defaultInputName(), "MacBook Pro 마이크");
    EXPECT_TRUE(setup.pasteAllowed());
    EXPECT_TRUE(setup.autoPaste());
    EXPECT_FALSE(setup.terminalPaste());
    EXPECT_FALSE(setup.summaryOn());
    EXPECT_EQ(setup.summaryModel(), SummaryModel::haiku);
    EXPECT_EQ(setup.summaryBilling(), SummaryBilling::creditOnly);
    EXPECT_EQ(setup.selectedInputID(), "USB-1");
    EXPECT_EQ(setup.submitApps(), (BundleIdentifierSet{"a", "b"}));
    EXPECT_EQ(setup.level(), 0.0f);
    EXPECT_FALSE(setup.isListening());
    EXPECT_TRUE(setup.savedAPIKeys().empty());
    EXPECT_EQ(setup.readyCount(), 1);
    EXPECT_EQ(settings.writes, 0);
    EXPECT_EQ(keychain.reads, 0);
}

TEST_F(SetupModelTest, NoDefaultInputHasNoName) {
    inputs.defaultDevice.reset();
    EXPECT_EQ(model().defaultInputName(), std::nullopt);
}

TEST_F(SetupModelTest, ReadyCountCountsTheThreeThingsADictationNeeds) {
    const struct {
        MicrophoneAccess microphone;
        bool hotkey;
        FnUsageValue fn;
        int ready;
    } cases[] = {
        {MicrophoneAccess::denied, false, std::monostate{}, 0},
        {MicrophoneAccess::granted, false, std::int64_t{1}, 1},
        {MicrophoneAccess::undetermined, true, std::int64_t{0}, 2},
        {MicrophoneAccess::granted, true, std::int64_t{0}, 3},
    };
    for (const auto& c : cases) {
        microphone.state = c.microphone;
        inputMonitoring.granted = c.hotkey;
        fnUsage.stored = c.fn;
        SetupModel setup(SetupPorts{settings, keys, microphone, inputMonitoring, fnUsage, accessibility,
                                    inputs, recorder, systemSettings, applications, log},
                         {});
        EXPECT_EQ(setup.readyCount(), c.ready);
    }
}

TEST_F(SetupModelTest, UnpluggedInputIsTheChosenIdMissingFromTheInputs) {
    SetupModel& setup = model();
    EXPECT_EQ(setup.unpluggedInputID(), std::nullopt);
    setup.setSelectedInputID("USB-1");
    EXPECT_EQ(setup.unpluggedInputID(), std::nullopt);

    QSignalSpy unplugged(&setup, &SetupModel::unpluggedInputIDChanged);
    inputs.plug({builtIn}, builtIn);
    EXPECT_EQ(setup.unpluggedInputID(), "USB-1");
    EXPECT_EQ(unplugged.count(), 1);
    EXPECT_EQ(setup.inputs(), AudioInputList{builtIn});
}

TEST_F(SetupModelTest, SettersStoreEvenTheSameValueAndNotifyOnlyOnChange) {
    SetupModel& setup = model();
    QSignalSpy terminalChanged(&setup, &SetupModel::terminalPasteChanged);
    QSignalSpy modelChanged(&setup, &SetupModel::summaryModelChanged);

    setup.setTerminalPaste(true);
    EXPECT_EQ(settings.values.value("terminalPaste"), QVariant(true));
    EXPECT_EQ(terminalChanged.count(), 0);
    setup.setTerminalPaste(false);
    EXPECT_EQ(terminalChanged.count(), 1);

    setup.setSummaryModel(SummaryModel::gpt6Luna);
    setup.setSummaryModel(SummaryModel::gpt6Luna);
    EXPECT_EQ(modelChanged.count(), 1);
    EXPECT_EQ(settings.values.value("summaryModel"), QVariant(QStringLiteral("gpt-6-luna")));

    setup.setSummaryOn(true);
    setup.setSummaryBilling(SummaryBilling::creditOnly);
    EXPECT_EQ(settings.values.value("summaryOn"), QVariant(true));
    EXPECT_EQ(settings.values.value("summaryBilling"), QVariant(QStringLiteral("creditOnly")));
    EXPECT_EQ(settings.writes, 6);

    setup.setSelectedInputID("USB-1");
    EXPECT_EQ(settings.values.value("audioInputID"), QVariant(QStringLiteral("USB-1")));
    setup.setSelectedInputID(std::nullopt);
    EXPECT_FALSE(settings.contains(QStringLiteral("audioInputID")));
}

TEST_F(SetupModelTest, TurningAutoPasteOnAsksForAccessibilityEachTimeUntilTrusted) {
    SetupModel& setup = model();
    setup.setAutoPaste(true);
    EXPECT_EQ(accessibility.prompts, 1);
    EXPECT_EQ(settings.values.value("autoPaste"), QVariant(true));
    setup.setAutoPaste(false);
    EXPECT_EQ(accessibility.prompts, 1);
    setup.setAutoPaste(true);
    EXPECT_EQ(accessibility.prompts, 2);

    accessibility.trusted = true;
    setup.setAutoPaste(true);
    EXPECT_EQ(accessibility.prompts, 2);
    EXPECT_FALSE(setup.pasteAllowed()); // seen at the next read of the permissions
}

TEST_F(SetupModelTest, SubmitAppsAreStoredSortedWithTheDefaultsFirstTaken) {
    SetupModel& setup = model();
    setup.addSubmitApp("com.mitchellh.ghostty");
    EXPECT_EQ(settings.values.value("submitApps").toStringList(),
              (QStringList{"com.anthropic.claudefordesktop", "com.mitchellh.ghostty", "com.openai.chat",
                           "com.openai.codex"}));
    setup.removeSubmitApp("com.openai.chat");
    setup.removeSubmitApp("com.anthropic.claudefordesktop");
    EXPECT_EQ(settings.values.value("submitApps").toStringList(),
              (QStringList{"com.mitchellh.ghostty", "com.openai.codex"}));
    EXPECT_EQ(setup.submitApps(), (BundleIdentifierSet{"com.mitchellh.ghostty", "com.openai.codex"}));
}

TEST_F(SetupModelTest, StartWatchingShowsAndWritesBackTheStoredPolishingChoice) {
    settings.values["summaryModel"] = QStringLiteral("claude-opus");
    SetupModel& setup = model();
    settings.values["summaryBilling"] = QStringLiteral("subscriptionOnly"); // changed elsewhere
    QSignalSpy billingChanged(&setup, &SetupModel::summaryBillingChanged);

    setup.startWatching();
    EXPECT_EQ(setup.summaryModel(), SummaryModel::sonnet);
    EXPECT_EQ(settings.values.value("summaryModel"), QVariant(QStringLiteral("claude-sonnet-5-5")));
    EXPECT_EQ(setup.summaryBilling(), SummaryBilling::subscriptionOnly);
    EXPECT_EQ(billingChanged.count(), 1);
    EXPECT_TRUE(setup.isWatching());
    setup.stopWatching();
    EXPECT_FALSE(setup.isWatching());
}

TEST_F(SetupModelTest, TheWatcherPicksUpPermissionsAndStartsFnMonitoringOnceWhenGranted) {
    SetupModel& setup = model();
    QSignalSpy ready(&setup, &SetupModel::readyCountChanged);
    setup.startWatching();
    EXPECT_TRUE(watcher().isActive());
    EXPECT_EQ(watcher().interval, 1s);
    EXPECT_FALSE(watcher().singleShot);
    EXPECT_EQ(monitoringStarts, 0);

    inputMonitoring.granted = true;
    accessibility.trusted = true;
    EXPECT_FALSE(setup.hotkeyAllowed()); // read again only when the second has passed
    watcher().elapse();
    EXPECT_TRUE(setup.hotkeyAllowed());
    EXPECT_TRUE(setup.pasteAllowed());
    watcher().elapse(); // more reads
    watcher().elapse();
    EXPECT_EQ(monitoringStarts, 1);
    EXPECT_EQ(ready.count(), 1);

    setup.stopWatching();
    EXPECT_FALSE(watcher().isActive());
    microphone.state = MicrophoneAccess::denied;
    watcher().elapse();
    EXPECT_EQ(setup.microphone(), MicrophoneAccess::granted); // keeps its last value while not watching

    setup.startWatching(); // reads at once
    EXPECT_EQ(setup.microphone(), MicrophoneAccess::denied);
}

// Some systems announce no device change; the list a window shows still follows within a second.
TEST_F(SetupModelTest, TheWatcherReadsInputsTheSystemDidNotAnnounce) {
    SetupModel& setup = model();
    setup.startWatching();
    QSignalSpy inputsChanged(&setup, &SetupModel::inputsChanged);
    inputs.inputs = {builtIn};
    inputs.defaultDevice = usb;
    watcher().elapse();
    EXPECT_EQ(setup.inputs(), AudioInputList{builtIn});
    EXPECT_EQ(setup.defaultInputName(), usb.name);
    EXPECT_EQ(inputsChanged.count(), 1);
}

TEST_F(SetupModelTest, RefreshStartsFnMonitoringOnlyOnFalseToTrue) {
    SetupModel& setup = model();
    setup.refresh();
    EXPECT_EQ(monitoringStarts, 0);
    inputMonitoring.granted = true;
    setup.refresh();
    setup.refresh();
    EXPECT_EQ(monitoringStarts, 1);
    inputMonitoring.granted = false;
    setup.refresh();
    inputMonitoring.granted = true;
    setup.refresh();
    EXPECT_EQ(monitoringStarts, 2);
}

TEST_F(SetupModelTest, RequestMicrophoneKeepsTheAnswer) {
    microphone.state = MicrophoneAccess::undetermined;
    microphone.answer = MicrophoneAccess::denied;
    SetupModel& setup = model();
    QSignalSpy changed(&setup, &SetupModel::microphoneChanged);
    QCoro::waitFor(setup.requestMicrophone());
    EXPECT_EQ(setup.microphone(), MicrophoneAccess::denied);
    EXPECT_EQ(microphone.requests, 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SetupModelTest, RefreshKeysFindsStoredKeysAndMarksUnreadableOnes) {
    storeKey(SummaryProvider::claude, "sk-ant-secret");
    SetupModel& setup = model();
    QCoro::waitFor(setup.refreshKeys());
    EXPECT_EQ(setup.savedAPIKeys(), ProviderSet{SummaryProvider::claude});
    EXPECT_TRUE(setup.failedAPIKeys().empty());

    keychain.readFailure = interactionNotAllowed;
    QCoro::waitFor(setup.refreshKeys());
    EXPECT_TRUE(setup.savedAPIKeys().empty());
    EXPECT_EQ(setup.failedAPIKeys(), (ProviderSet{SummaryProvider::claude, SummaryProvider::chatGPT}));
    EXPECT_EQ(errors(), (std::vector<std::string>{"키체인에서 Claude 키를 읽지 못했다: 키체인 오류 -25308",
                                                  "키체인에서 OpenAI 키를 읽지 못했다: 키체인 오류 -25308"}));

    // A good read does not clear an earlier failure: only a successful save or removal does.
    keychain.readFailure.reset();
    QCoro::waitFor(setup.refreshKeys());
    EXPECT_EQ(setup.savedAPIKeys(), ProviderSet{SummaryProvider::claude});
    EXPECT_EQ(setup.failedAPIKeys().size(), 2u);
}

TEST_F(SetupModelTest, SaveKeyStoresTheTrimmedDraftAndForgetsIt) {
    SetupModel& setup = model();
    setup.setApiKeyDraft(SummaryProvider::chatGPT, "  sk-proj-abc\n");
    QCoro::waitFor(setup.saveKey(SummaryProvider::chatGPT));
    EXPECT_EQ(keychain.items.at({QStringLiteral("app.wordlark.Wordlark"), QStringLiteral("openai-api-key")}),
              QByteArray("sk-proj-abc"));
    EXPECT_TRUE(setup.apiKeyDrafts().empty());
    EXPECT_EQ(setup.savedAPIKeys(), ProviderSet{SummaryProvider::chatGPT});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SetupModelTest, ABlankDraftSavesNothingAndLogsNothing) {
    SetupModel& setup = model();
    QCoro::waitFor(setup.saveKey(SummaryProvider::claude));
    setup.setApiKeyDraft(SummaryProvider::claude, " \t\n ");
    QCoro::waitFor(setup.saveKey(SummaryProvider::claude));
    EXPECT_EQ(keychain.writes, 0);
    EXPECT_EQ(keychain.reads, 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(setup.apiKeyDraft(SummaryProvider::claude), " \t\n ");
}

TEST_F(SetupModelTest, AFailedSaveKeepsTheDraftMarksTheProviderAndLogsNoSecret) {
    storeKey(SummaryProvider::claude, "sk-ant-old");
    SetupModel& setup = model();
    QCoro::waitFor(setup.refreshKeys());
    keychain.writeFailure = interactionNotAllowed;
    setup.setApiKeyDraft(SummaryProvider::chatGPT, "sk-proj-secret");
    QCoro::waitFor(setup.saveKey(SummaryProvider::chatGPT));

    EXPECT_EQ(setup.apiKeyDraft(SummaryProvider::chatGPT), "sk-proj-secret");
    EXPECT_EQ(setup.failedAPIKeys(), ProviderSet{SummaryProvider::chatGPT});
    EXPECT_EQ(setup.savedAPIKeys(), ProviderSet{SummaryProvider::claude});
    EXPECT_EQ(errors(), std::vector<std::string>{"키체인에 OpenAI 키를 쓰지 못했다: 키체인 오류 -25308"});
    EXPECT_EQ(keychain.reads, 4); // the keys were read again after the attempt

    // The next successful save clears the mark.
    keychain.writeFailure.reset();
    QCoro::waitFor(setup.saveKey(SummaryProvider::chatGPT));
    EXPECT_TRUE(setup.failedAPIKeys().empty());
    EXPECT_EQ(setup.savedAPIKeys(), (ProviderSet{SummaryProvider::claude, SummaryProvider::chatGPT}));
}

TEST_F(SetupModelTest, RemoveKeyDeletesOrMarksTheFailure) {
    storeKey(SummaryProvider::claude, "sk-ant-old");
    SetupModel& setup = model();
    QCoro::waitFor(setup.refreshKeys());

    keychain.removeFailure = -25293;
    QCoro::waitFor(setup.removeKey(SummaryProvider::claude));
    EXPECT_EQ(setup.savedAPIKeys(), ProviderSet{SummaryProvider::claude});
    EXPECT_EQ(setup.failedAPIKeys(), ProviderSet{SummaryProvider::claude});
    EXPECT_EQ(errors(), std::vector<std::string>{"키체인에 Claude 키를 쓰지 못했다: 키체인 오류 -25293"});

    keychain.removeFailure.reset();
    setup.setApiKeyDraft(SummaryProvider::claude, "half typed");
    QCoro::waitFor(setup.removeKey(SummaryProvider::claude));
    EXPECT_TRUE(setup.savedAPIKeys().empty());
    EXPECT_TRUE(setup.failedAPIKeys().empty());
    EXPECT_TRUE(setup.apiKeyDrafts().empty());
    EXPECT_TRUE(keychain.items.empty());
}

TEST_F(SetupModelTest, ListeningUsesTheChosenInputOrTheDefaultWithoutAFile) {
    settings.values["audioInputID"] = QStringLiteral("USB-1");
    SetupModel& setup = model();
    setup.toggleListening();
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].input, usb);
    EXPECT_EQ(recorder.starts[0].file, std::nullopt);
    EXPECT_TRUE(setup.isListening());

    // Choosing another device mid-check starts again on it; the Mac's choice means the default input.
    setup.setSelectedInputID("BuiltIn");
    ASSERT_EQ(recorder.starts.size(), 2u);
    EXPECT_EQ(recorder.starts[1].input, builtIn);
    setup.setSelectedInputID(std::nullopt);
    ASSERT_EQ(recorder.starts.size(), 3u);
    EXPECT_EQ(recorder.starts[2].input, std::nullopt);

    setup.toggleListening();
    EXPECT_FALSE(setup.isListening());
    EXPECT_FALSE(recorder.running);
    setup.setSelectedInputID("USB-1"); // not listening: no start
    EXPECT_EQ(recorder.starts.size(), 3u);
}

TEST_F(SetupModelTest, AnUnpluggedChoiceListensOnTheDefault) {
    settings.values["audioInputID"] = QStringLiteral("Gone");
    SetupModel& setup = model();
    EXPECT_EQ(setup.unpluggedInputID(), "Gone");
    setup.startListening();
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].input, std::nullopt);
}

TEST_F(SetupModelTest, LevelsFromTheCaptureThreadShowWhileListening) {
    SetupModel& setup = model();
    setup.startListening();
    std::thread capture([&] { recorder.onLevel(0.42f); });
    capture.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return setup.level() == 0.42f; }, 2000));

    const auto late = recorder.onLevel;
    setup.stopListening();
    EXPECT_EQ(setup.level(), 0.0f);
    late(0.9f); // arrives after the stop: dropped
    QCoreApplication::processEvents();
    EXPECT_EQ(setup.level(), 0.0f);
}

TEST_F(SetupModelTest, TheInputGoingAwayStopsTheCheck) {
    SetupModel& setup = model();
    setup.startListening();
    recorder.onConfigurationChange();
    EXPECT_FALSE(setup.isListening());
    EXPECT_EQ(recorder.stops, 1);
}

TEST_F(SetupModelTest, TheCheckStopsByItselfAfterTheLimitCountedFromTheLastStart) {
    SetupModel& setup = model();
    EXPECT_EQ(listenLimit().interval, 15s);
    EXPECT_TRUE(listenLimit().singleShot);
    setup.startListening();
    EXPECT_TRUE(listenLimit().isActive());
    setup.startListening(); // starts the limit again
    EXPECT_EQ(listenLimit().starts, 2);
    EXPECT_TRUE(setup.isListening());

    listenLimit().elapse();
    EXPECT_FALSE(setup.isListening());
    EXPECT_EQ(recorder.stops, 1);
}

TEST_F(SetupModelTest, AFailedStartIsLoggedAndShownUntilAStartWorks) {
    SetupModel& setup = model();
    recorder.startFailure = "장치 없음";
    setup.startListening();
    EXPECT_FALSE(setup.isListening());
    EXPECT_TRUE(setup.listenFailed());
    EXPECT_EQ(recorder.stops, 1);
    EXPECT_EQ(errors(), std::vector<std::string>{"마이크 들어 보기 실패: 장치 없음"});

    recorder.startFailure.reset();
    setup.startListening();
    EXPECT_TRUE(setup.isListening());
    EXPECT_FALSE(setup.listenFailed());
}

TEST_F(SetupModelTest, AFailedStopIsLoggedAndTheCheckEndsAnyway) {
    SetupModel& setup = model();
    setup.startListening();
    recorder.stopFailure = "멈추지 못함";
    setup.stopListening();
    EXPECT_FALSE(setup.isListening());
    EXPECT_EQ(errors(), std::vector<std::string>{"마이크 들어 보기 끝내기 실패: 멈추지 못함"});
}

TEST(OpenSystemSettings, OpensOnlyValidAddresses) {
    fakes::FakeSystemSettings systemSettings;
    openSystemSettings(systemSettings, SystemSettingsAddress::keyboard);
    openSystemSettings(systemSettings, "http://[::1");
    openSystemSettings(systemSettings, "");
    ASSERT_EQ(systemSettings.opened.size(), 1u);
    EXPECT_EQ(systemSettings.opened[0].toString().toStdString(), SystemSettingsAddress::keyboard);
}

} // namespace
} // namespace wordlark

namespace wordlark {
namespace {

TEST_F(SetupModelTest, TheScreensNameProvidersByIndexAndIgnoreOthers) {
    SetupModel& setup = model();
    setup.setKeyDraftOf(0, QStringLiteral(" sk-ant-1 "));
    setup.setKeyDraftOf(1, QStringLiteral("sk-2"));
    setup.setKeyDraftOf(2, QStringLiteral("ignored"));
    EXPECT_EQ(setup.keyDraftOf(0), QStringLiteral(" sk-ant-1 "));
    EXPECT_EQ(setup.apiKeyDraft(SummaryProvider::chatGPT), "sk-2");
    EXPECT_EQ(setup.apiKeyDrafts().size(), 2U);
    EXPECT_TRUE(setup.keyDraftOf(-1).isEmpty());

    setup.saveKeyOf(0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return setup.savedAPIKeys().count(SummaryProvider::claude) == 1; }, 2000));
    EXPECT_EQ(keychain.items.at(
                  {QStringLiteral("app.wordlark.Wordlark"), APIKeyStore::account(SummaryProvider::claude)}),
              QByteArray("sk-ant-1"));
    setup.removeKeyOf(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return setup.savedAPIKeys().empty(); }, 2000));
    setup.saveKeyOf(7);
    EXPECT_EQ(keychain.writes, 1);

    microphone.state = MicrophoneAccess::undetermined;
    microphone.answer = MicrophoneAccess::denied;
    setup.refresh();
    setup.askForMicrophone();
    ASSERT_TRUE(QTest::qWaitFor([&] { return setup.microphone() == MicrophoneAccess::denied; }, 2000));
}

} // namespace
} // namespace wordlark

namespace wordlark {
namespace {

std::vector<std::optional<std::string>> entryInputs(SetupModel& setup) {
    std::vector<std::optional<std::string>> ids;
    for (const auto& entry : setup.microphoneEntries()->rows()) {
        ids.push_back(entry.inputID);
    }
    return ids;
}

TEST_F(SetupModelTest, TheMicrophoneEntriesFollowTheInputsRowByRow) {
    SetupModel& setup = model();
    MicrophoneEntryList& entries = *setup.microphoneEntries();
    EXPECT_EQ(entryInputs(setup),
              (std::vector<std::optional<std::string>>{std::nullopt, "BuiltIn", "USB-1"}));
    EXPECT_EQ(entries.data(entries.index(0), MicrophoneEntryList::labelRole).toString(),
              QStringLiteral("시스템이 고른 마이크 (MacBook Pro 마이크)"));
    EXPECT_EQ(entries.data(entries.index(0), MicrophoneEntryList::inputIdRole).toString(), QString());
    setup.chooseMicrophoneEntry(2);
    EXPECT_EQ(setup.selectedInputID(), "USB-1");
    EXPECT_EQ(setup.selectedMicrophoneEntry(), 2);

    QSignalSpy resets(&entries, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&entries, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&entries, &QAbstractItemModel::rowsInserted);
    QSignalSpy check(&setup, &SetupModel::microphoneCheckChanged);
    // Unplugging the chosen input: its row goes, the row of the earlier choice comes in second place.
    inputs.plug({builtIn}, builtIn);
    EXPECT_EQ(entryInputs(setup),
              (std::vector<std::optional<std::string>>{std::nullopt, "USB-1", "BuiltIn"}));
    EXPECT_EQ(setup.selectedMicrophoneEntry(), 1);
    EXPECT_EQ(setup.listenCaption(),
              QStringLiteral("고른 마이크가 연결돼 있지 않아서, 시스템이 고른 마이크로 녹음해요."));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GT(removed.count() + inserted.count(), 0);
    EXPECT_GT(check.count(), 0);

    setup.chooseMicrophoneEntry(0);
    EXPECT_EQ(setup.selectedInputID(), std::nullopt);
    EXPECT_EQ(entryInputs(setup), (std::vector<std::optional<std::string>>{std::nullopt, "BuiltIn"}));
    setup.chooseMicrophoneEntry(5);
    setup.chooseMicrophoneEntry(-1);
    EXPECT_EQ(setup.selectedInputID(), std::nullopt);
}

TEST_F(SetupModelTest, TheCheckShowsItsButtonCaptionAndLevelAsTexts) {
    SetupModel& setup = model();
    EXPECT_EQ(setup.listenButtonTitle(), QStringLiteral("잘 들리는지 보기"));
    QSignalSpy check(&setup, &SetupModel::microphoneCheckChanged);
    setup.toggleListening();
    EXPECT_EQ(check.count(), 1);
    EXPECT_EQ(setup.listenButtonTitle(), QStringLiteral("그만 듣기"));
    EXPECT_EQ(setup.listenCaption(), QStringLiteral("말해 보세요. 막대가 움직이면 잘 들리는 거예요."));
    recorder.onLevel(0.42f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return setup.level() > 0; }, 2000));
    EXPECT_EQ(setup.levelValue(), QStringLiteral("42퍼센트"));
    setup.toggleListening();
    EXPECT_EQ(setup.levelValue(), QStringLiteral("0퍼센트"));
}

TEST_F(SetupModelTest, SubmitAppsAreListedByTheNameOfTheirApplication) {
    applications.applications = {{"com.openai.chat", "ChatGPT", "", true},
                                 {"org.example.Editor", "에디터", "", true}};
    SetupModel& setup = model();
    const SubmitAppList& list = *setup.submitAppList();
    EXPECT_EQ(list.rows(), (std::vector<SetupTexts::SubmitAppLine>{
                               {"com.openai.chat", "ChatGPT"},
                               {"com.anthropic.claudefordesktop", "com.anthropic.claudefordesktop"},
                               {"com.openai.codex", "com.openai.codex"}}));

    QSignalSpy inserted(setup.submitAppList(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(setup.submitAppList(), &QAbstractItemModel::modelReset);
    setup.addSubmitAppId(QStringLiteral("org.example.Editor"));
    EXPECT_EQ(list.rows().back(), (SetupTexts::SubmitAppLine{"org.example.Editor", "에디터"}));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    setup.removeSubmitAppId(QStringLiteral("com.openai.chat"));
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_FALSE(setup.submitApps().contains("com.openai.chat"));

    // An application installed meanwhile is named when a window opens.
    applications.applications.push_back({"com.openai.codex", "Codex", "", true});
    setup.startWatching();
    setup.stopWatching();
    EXPECT_EQ(list.rows().front(), (SetupTexts::SubmitAppLine{"com.openai.codex", "Codex"}));
}

TEST_F(SetupModelTest, TheChooserListIsReadWhenAsked) {
    applications.applications = {
        {"b", "Beta", "/icons/b.png", true}, {"a", "Alpha", "", true}, {"h", "Helper", "", false}};
    SetupModel& setup = model();
    const int readsBefore = applications.reads;
    EXPECT_EQ(setup.applications()->rowCount(), 0);
    setup.readApplications();
    EXPECT_EQ(applications.reads, readsBefore + 1);
    ApplicationList& list = *setup.applications();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.data(list.index(0), ApplicationList::nameRole).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(list.data(list.index(0), ApplicationList::iconFileRole).toString(), QString());
    EXPECT_EQ(list.data(list.index(1), ApplicationList::identifierRole).toString(), QStringLiteral("b"));
    EXPECT_EQ(list.data(list.index(1), ApplicationList::iconFileRole).toString(),
              QStringLiteral("file:///icons/b.png"));
    setup.addSubmitAppId(QString());
    EXPECT_EQ(setup.submitApps().size(), 3u);
}

TEST_F(SetupModelTest, TheSettingsButtonsOpenTheirAddresses) {
    SetupModel& setup = model();
    setup.openMicrophoneSettings();
    setup.openAccessibilitySettings();
    setup.openKeyboardSettings();
    std::vector<std::string> opened;
    for (const QUrl& address : systemSettings.opened) {
        opened.push_back(address.toString().toStdString());
    }
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(SystemSettingsAddress::microphone),
                                                std::string(SystemSettingsAddress::accessibility),
                                                std::string(SystemSettingsAddress::keyboard)}));
}

TEST_F(SetupModelTest, AllowingFnDetectionStartsMonitoringAndOpensTheSettingsOnlyWhenStillDenied) {
    SetupModel& setup = model();
    setup.allowFnKeyDetection();
    EXPECT_EQ(monitoringStarts, 1);
    ASSERT_EQ(systemSettings.opened.size(), 1u);
    EXPECT_EQ(systemSettings.opened[0].toString().toStdString(), SystemSettingsAddress::inputMonitoring);

    // Starting the monitor got the permission.
    inputMonitoring.granted = true;
    setup.allowFnKeyDetection();
    EXPECT_TRUE(setup.hotkeyAllowed());
    EXPECT_EQ(systemSettings.opened.size(), 1u);
}

} // namespace
} // namespace wordlark
