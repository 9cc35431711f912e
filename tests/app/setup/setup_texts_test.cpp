#include "app/setup/setup_texts.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using SetupTexts::Fix;
using SetupTexts::Trailing;

constexpr OperatingSystem mac = OperatingSystem::macOS;
constexpr OperatingSystem linuxDesktop = OperatingSystem::linuxDesktop;

TEST(SetupTexts, TheSubtitleCountsTheRowsShownAndThoseInPlace) {
    const struct {
        int readyCount;
        bool fnKeyFree;
        OperatingSystem system;
        const char* subtitle;
    } cases[] = {
        {2, true, mac, "말할 준비 세 가지가 맞춰져야 말할 수 있어요. (2 / 3 끝남)"},
        {2, false, mac, "말할 준비 세 가지가 맞춰져야 말할 수 있어요. (2 / 3 끝남)"},
        {0, false, mac, "말할 준비 세 가지가 맞춰져야 말할 수 있어요. (0 / 3 끝남)"},
        // Without a row for the fn key, its always-met state does not count.
        {3, true, linuxDesktop, "말할 준비 두 가지가 맞춰져야 말할 수 있어요. (2 / 2 끝남)"},
        {2, true, linuxDesktop, "말할 준비 두 가지가 맞춰져야 말할 수 있어요. (1 / 2 끝남)"},
        {1, true, linuxDesktop, "말할 준비 두 가지가 맞춰져야 말할 수 있어요. (0 / 2 끝남)"},
        {2, false, linuxDesktop, "말할 준비 두 가지가 맞춰져야 말할 수 있어요. (2 / 2 끝남)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            SetupTexts::subtitle(SetupTexts::shownReadyCount(c.readyCount, c.fnKeyFree, c.system), c.system),
            c.subtitle);
    }
    EXPECT_TRUE(SetupTexts::showsFnKeyRow(mac));
    EXPECT_FALSE(SetupTexts::showsFnKeyRow(linuxDesktop));
}

TEST(SetupTexts, PermissionRowsShowAStatusOrTheButtonThatFixesThem) {
    const struct {
        Trailing trailing;
        Trailing expected;
    } cases[] = {
        {SetupTexts::microphoneTrailing(MicrophoneAccess::granted), {"허용됨", Fix::none}},
        {SetupTexts::microphoneTrailing(MicrophoneAccess::denied),
         {"설정에서 허용하기", Fix::openMicrophoneSettings}},
        {SetupTexts::microphoneTrailing(MicrophoneAccess::undetermined),
         {"허용하기", Fix::requestMicrophone}},
        {SetupTexts::fnDetectionTrailing(true), {"허용됨", Fix::none}},
        {SetupTexts::fnDetectionTrailing(false), {"허용하러 가기", Fix::allowFnKeyDetection}},
        {SetupTexts::fnKeyTrailing(true), {"맞춰짐", Fix::none}},
        {SetupTexts::fnKeyTrailing(false), {"키보드 설정 열기", Fix::openKeyboardSettings}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.trailing, c.expected) << c.expected.text;
    }
}

TEST(SetupTexts, KeyRows) {
    const struct {
        SummaryProvider provider;
        bool failed;
        OperatingSystem system;
        const char* detail;
    } cases[] = {
        {SummaryProvider::claude, false, mac,
         "넣으면 받아쓴 글을 Anthropic(Claude)에 보내 크레딧으로 다듬어 와요. 키는 이 맥의 키체인에만 둬요"},
        {SummaryProvider::chatGPT, false, mac,
         "넣으면 받아쓴 글을 OpenAI(ChatGPT)에 보내 크레딧으로 다듬어 와요. 키는 이 맥의 키체인에만 둬요"},
        {SummaryProvider::claude, true, mac, "키체인을 읽거나 쓰지 못했어요. 다시 해 보세요"},
        {SummaryProvider::chatGPT, true, mac, "키체인을 읽거나 쓰지 못했어요. 다시 해 보세요"},
        {SummaryProvider::claude, false, linuxDesktop,
         "넣으면 받아쓴 글을 Anthropic(Claude)에 보내 크레딧으로 다듬어 와요. 키는 이 컴퓨터의 키링에만 "
         "둬요"},
        {SummaryProvider::chatGPT, true, linuxDesktop, "키링을 읽거나 쓰지 못했어요. 다시 해 보세요"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetupTexts::keyDetail(c.provider, c.failed, c.system), c.detail);
    }
    EXPECT_EQ(SetupTexts::keyPlaceholder(SummaryProvider::claude), "sk-ant-…");
    EXPECT_EQ(SetupTexts::keyPlaceholder(SummaryProvider::chatGPT), "sk-…");
    EXPECT_EQ(SetupTexts::removeKeyQuestion(SummaryProvider::claude), "Claude 키를 지울까요?");
    EXPECT_EQ(SetupTexts::removeKeyQuestion(SummaryProvider::chatGPT), "OpenAI 키를 지울까요?");
}

TEST(SetupTexts, TheModelPickerGroupsTheModelsByProvider) {
    EXPECT_EQ(SetupTexts::modelChoices(), (std::vector<SetupTexts::ModelChoice>{
                                              {SummaryModel::haiku, "Haiku 5.5", "Claude"},
                                              {SummaryModel::sonnet, "Sonnet 5.5", "Claude"},
                                              {SummaryModel::gpt6Luna, "GPT-6 Luna", "ChatGPT"},
                                          }));
}

TEST(SetupTexts, TheBillingDescriptionNamesTheKeyAndTheSubscriptionOfTheModelsProvider) {
    const struct {
        SummaryModel model;
        SummaryBilling billing;
        const char* description;
    } cases[] = {
        {SummaryModel::haiku, SummaryBilling::creditOnly,
         "Claude 키의 크레딧으로만 다듬어요. 키가 없으면 아무것도 보내지 않고 말한 그대로 나와요"},
        {SummaryModel::sonnet, SummaryBilling::creditOnly,
         "Claude 키의 크레딧으로만 다듬어요. 키가 없으면 아무것도 보내지 않고 말한 그대로 나와요"},
        {SummaryModel::gpt6Luna, SummaryBilling::creditOnly,
         "OpenAI 키의 크레딧으로만 다듬어요. 키가 없으면 아무것도 보내지 않고 말한 그대로 나와요"},
        {SummaryModel::haiku, SummaryBilling::subscriptionOnly,
         "이 맥에 로그인한 Claude Code 구독으로 다듬어요. 크레딧은 쓰지 않아요"},
        {SummaryModel::sonnet, SummaryBilling::subscriptionOnly,
         "이 맥에 로그인한 Claude Code 구독으로 다듬어요. 크레딧은 쓰지 않아요"},
        {SummaryModel::gpt6Luna, SummaryBilling::subscriptionOnly,
         "이 맥의 Codex에 로그인한 ChatGPT 구독으로 다듬어요. 크레딧은 쓰지 않아요"},
        {SummaryModel::haiku, SummaryBilling::creditThenSubscription,
         "Claude 키의 크레딧으로 다듬다가 크레딧이 모자라거나 키가 없으면 이 맥에 로그인한 Claude Code "
         "구독으로 "
         "다듬어요"},
        {SummaryModel::sonnet, SummaryBilling::creditThenSubscription,
         "Claude 키의 크레딧으로 다듬다가 크레딧이 모자라거나 키가 없으면 이 맥에 로그인한 Claude Code "
         "구독으로 "
         "다듬어요"},
        {SummaryModel::gpt6Luna, SummaryBilling::creditThenSubscription,
         "OpenAI 키의 크레딧으로 다듬다가 크레딧이 모자라거나 키가 없으면 이 맥의 Codex에 로그인한 ChatGPT "
         "구독으로 다듬어요"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetupTexts::billingDescription(c.model, c.billing, mac), c.description)
            << name(c.model) << " " << name(c.billing);
    }
}

TEST(SetupTexts, TheBillingDescriptionNamesThisComputerOnLinux) {
    EXPECT_EQ(
        SetupTexts::billingDescription(SummaryModel::sonnet, SummaryBilling::subscriptionOnly, linuxDesktop),
        "이 컴퓨터에 로그인한 Claude Code 구독으로 다듬어요. 크레딧은 쓰지 않아요");
    EXPECT_EQ(SetupTexts::billingDescription(SummaryModel::gpt6Luna, SummaryBilling::creditThenSubscription,
                                             linuxDesktop),
              "OpenAI 키의 크레딧으로 다듬다가 크레딧이 모자라거나 키가 없으면 이 컴퓨터의 Codex에 로그인한 "
              "ChatGPT "
              "구독으로 다듬어요");
}

TEST(SetupTexts, ThePasteRowAsksForAccessibilityOnlyWhenOnWithoutIt) {
    const std::string accessibility =
        "「손쉬운 사용」에서 Wordlark를 허용해야 써 넣을 수 있어요. 그 전에는 클립보드에만 넣어요";
    const std::string session = "X11이나 Wayland 세션에서만 써 넣을 수 있어요. 그 전에는 클립보드에만 넣어요";
    const std::string plain =
        "켜 두면 말을 끝냈을 때 글 쓰던 곳에 바로 들어가요. 꺼 두면 클립보드에만 넣어요";
    const struct {
        bool autoPaste;
        bool allowed;
        bool needsAccessibility;
        const std::string& detail;
    } cases[] = {
        {true, false, true, accessibility},
        {true, true, false, plain},
        {false, false, false, plain},
        {false, true, false, plain},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetupTexts::pasteNeedsAccessibility(c.autoPaste, c.allowed), c.needsAccessibility);
        EXPECT_EQ(SetupTexts::pasteDetail(c.autoPaste, c.allowed, mac), c.detail);
        EXPECT_EQ(SetupTexts::pasteDetail(c.autoPaste, c.allowed, linuxDesktop),
                  c.needsAccessibility ? session : c.detail);
    }
}

TEST(SetupTexts, TheLoginRowPutsApprovalBeforeFailure) {
    const struct {
        bool needsApproval;
        bool failed;
        OperatingSystem system;
        const char* detail;
    } cases[] = {
        {true, true, mac, "시스템 설정의 「로그인 항목」에서 Wordlark를 허용해 주세요"},
        {true, false, mac, "시스템 설정의 「로그인 항목」에서 Wordlark를 허용해 주세요"},
        {false, true, mac, "바꾸지 못했어요. 다시 해 보세요"},
        {false, false, mac, "켜 두면 맥을 켤 때 메뉴 막대에 저절로 떠요"},
        {true, true, linuxDesktop, "데스크톱의 시작 프로그램 설정에서 Wordlark를 허용해 주세요"},
        {false, true, linuxDesktop, "바꾸지 못했어요. 다시 해 보세요"},
        {false, false, linuxDesktop, "켜 두면 컴퓨터를 켤 때 패널에 저절로 떠요"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetupTexts::loginDetail(c.needsApproval, c.failed, c.system), c.detail);
    }
}

const std::vector<InstalledApplication> installed{
    {"org.gnome.Terminal", "터미널", "utilities-terminal", true},
    {"firefox-esr", "Firefox", "", true},
    {"Slack", "Slack", "/opt/slack/icon.png", true},
    {"helper", "Helper", "", false},
    // A second entry with an identifier already seen: the first one names it.
    {"firefox-esr", "Firefox (private)", "", true},
};

TEST(SetupTexts, SubmitAppsAreNamedByTheirApplicationOrTheIdentifierAndSortedByName) {
    EXPECT_EQ(SetupTexts::submitAppLines(
                  {"com.openai.chat", "org.gnome.Terminal", "firefox-esr", "helper", "Slack"}, installed),
              (std::vector<SetupTexts::SubmitAppLine>{
                  {"firefox-esr", "Firefox"},
                  {"helper", "Helper"},
                  {"Slack", "Slack"},
                  {"com.openai.chat", "com.openai.chat"},
                  {"org.gnome.Terminal", "터미널"},
              }));
    EXPECT_TRUE(SetupTexts::submitAppLines({}, installed).empty());
}

TEST(SetupTexts, TheChooserOffersListedApplicationsOncePerIdentifierByName) {
    EXPECT_EQ(SetupTexts::chooserApplications(installed),
              (std::vector<InstalledApplication>{
                  {"firefox-esr", "Firefox", "", true},
                  {"Slack", "Slack", "/opt/slack/icon.png", true},
                  {"org.gnome.Terminal", "터미널", "utilities-terminal", true},
              }));
}

} // namespace
} // namespace wordlark
