#include "app/setup/setup_screen.h"
#include "support/fake_applications.h"
#include "support/fake_audio_inputs.h"
#include "support/fake_audio_recorder.h"
#include "support/fake_keychain.h"
#include "support/fake_log.h"
#include "support/fake_login_item.h"
#include "support/fake_permissions.h"
#include "support/fake_settings_store.h"
#include "support/fake_workspace.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

class SetupScreenTest : public testing::Test {
protected:
    SetupScreenTest() {
        inputMonitoring.granted = true;
        screen.setSetup(&setup);
        screen.setLoginItem(&loginItem);
    }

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
    fakes::FakeLog log;
    fakes::FakeLoginItem loginPort;
    int monitoringStarts = 0;
    SetupModel setup{SetupPorts{settings, keys, microphone, inputMonitoring, fnUsage, accessibility, inputs,
                                recorder, systemSettings, applications, log},
                     [this] {
                         ++monitoringStarts;
                     }};
    LoginItemModel loginItem{loginPort, log};
    SetupScreen screen;
};

TEST_F(SetupScreenTest, EachPermissionButtonRunsTheFixOfItsState) {
    microphone.state = MicrophoneAccess::undetermined;
    microphone.answer = MicrophoneAccess::denied;
    inputMonitoring.granted = false;
    fnUsage.stored = std::int64_t{1};
    setup.refresh();
    EXPECT_TRUE(screen.microphoneNeedsFix());
    EXPECT_FALSE(screen.microphoneGranted());
    EXPECT_EQ(screen.subtitle(), QStringLiteral("말할 준비 두 가지가 맞춰져야 말할 수 있어요. (0 / 2 끝남)"));

    screen.fixMicrophone();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen.microphoneTrailing() == QStringLiteral("설정에서 허용하기"); }, 2000));
    EXPECT_EQ(microphone.requests, 1);
    screen.fixMicrophone();
    screen.fixFnDetection();
    screen.fixFnKey();
    EXPECT_EQ(microphone.requests, 1);
    EXPECT_EQ(monitoringStarts, 1);
    std::vector<std::string> opened;
    for (const QUrl& address : systemSettings.opened) {
        opened.push_back(address.toString().toStdString());
    }
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(SystemSettingsAddress::microphone),
                                                std::string(SystemSettingsAddress::inputMonitoring),
                                                std::string(SystemSettingsAddress::keyboard)}));

    // In place, the buttons do nothing.
    microphone.state = MicrophoneAccess::granted;
    inputMonitoring.granted = true;
    fnUsage.stored = std::int64_t{0};
    setup.refresh();
    systemSettings.opened.clear();
    const int starts = monitoringStarts;
    screen.fixMicrophone();
    screen.fixFnDetection();
    screen.fixFnKey();
    EXPECT_TRUE(systemSettings.opened.empty());
    EXPECT_EQ(monitoringStarts, starts);
    EXPECT_EQ(microphone.requests, 1);
    EXPECT_TRUE(screen.microphoneGranted());
}

TEST_F(SetupScreenTest, ThePickersMapRowsToModelsAndBillings) {
    EXPECT_EQ(screen.modelIndex(), 1); // sonnet
    EXPECT_EQ(screen.billingIndex(), 2);
    EXPECT_EQ(screen.billingChoices(), (QStringList{"크레딧만", "구독만", "크레딧 먼저, 떨어지면 구독"}));

    QSignalSpy changed(&screen, &SetupScreen::changed);
    screen.setModelIndex(2);
    EXPECT_EQ(setup.summaryModel(), SummaryModel::gpt6Luna);
    EXPECT_EQ(screen.modelIndex(), 2);
    EXPECT_EQ(changed.count(), 1);
    screen.setBillingIndex(0);
    EXPECT_EQ(setup.summaryBilling(), SummaryBilling::creditOnly);
    EXPECT_EQ(screen.billingDescription(),
              QStringLiteral(
                  "OpenAI 키의 크레딧으로만 다듬어요. 키가 없으면 아무것도 보내지 않고 말한 그대로 나와요"));

    screen.setModelIndex(3);
    screen.setModelIndex(-1);
    screen.setBillingIndex(3);
    EXPECT_EQ(setup.summaryModel(), SummaryModel::gpt6Luna);
    EXPECT_EQ(setup.summaryBilling(), SummaryBilling::creditOnly);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(SetupScreenTest, KeyRowsFollowTheKeysAndDraftsRowByRow) {
    const SetupKeyRowList& rows = *screen.keyRows();
    ASSERT_EQ(rows.rows().size(), 2u);
    EXPECT_EQ(rows.rows()[1],
              (KeyRow{SummaryProvider::chatGPT, "OpenAI 키",
                      "넣으면 받아쓴 글을 OpenAI(ChatGPT)에 보내 크레딧으로 다듬어 와요. 키는 이 컴퓨터의 "
                      "키링에만 둬요",
                      false, "", "sk-…", "OpenAI 키를 지울까요?"}));

    QSignalSpy dataChanged(screen.keyRows(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(screen.keyRows(), &QAbstractItemModel::modelReset);
    setup.setApiKeyDraft(SummaryProvider::claude, "sk-ant-x");
    ASSERT_EQ(dataChanged.count(), 1);
    EXPECT_EQ(dataChanged.front().front().value<QModelIndex>().row(), 0);
    EXPECT_EQ(rows.data(rows.index(0), SetupKeyRowList::draftRole).toString(), QStringLiteral("sk-ant-x"));

    setup.saveKey(SummaryProvider::claude);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows.rows()[0].saved; }, 2000));
    EXPECT_EQ(rows.rows()[0].draft, "");
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(SetupScreenTest, TheLoginDetailFollowsTheLoginItem) {
    QSignalSpy changed(&screen, &SetupScreen::changed);
    EXPECT_EQ(screen.loginDetail(), QStringLiteral("켜 두면 컴퓨터를 켤 때 패널에 저절로 떠요"));
    loginPort.failure = "no";
    loginItem.setOn(true);
    EXPECT_EQ(screen.loginDetail(), QStringLiteral("바꾸지 못했어요. 다시 해 보세요"));
    EXPECT_EQ(changed.count(), 1);
    loginItem.setOn(true); // fails again: nothing shown changes
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SetupScreenTest, WithoutSourcesItShowsNothingAndDoesNothing) {
    SetupScreen empty;
    EXPECT_EQ(empty.subtitle(), QString());
    EXPECT_EQ(empty.keyRows()->rowCount(), 0);
    EXPECT_EQ(empty.modelIndex(), -1);
    empty.setModelIndex(0);
    empty.fixMicrophone();
    EXPECT_EQ(empty.loginDetail(), QString());

    screen.setSetup(nullptr);
    EXPECT_EQ(screen.keyRows()->rowCount(), 0);
    EXPECT_EQ(screen.loginDetail(), QStringLiteral("켜 두면 컴퓨터를 켤 때 패널에 저절로 떠요"));
}

} // namespace
} // namespace wordlark
