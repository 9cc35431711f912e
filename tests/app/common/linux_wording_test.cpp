/*
 * Guards the wording per operating system. A collector calls the text functions with the Linux
 * value over many combinations of their inputs and gathers the results in one list. The first test
 * searches that list for words that belong to the Mac, and the second compares chosen labels of
 * both systems with exact strings. A text the collector doesn't ask for is not checked, so new
 * text functions and new enum values have to be added there.
 */
#include "app/common/menu_content.h"
#include "app/common/view_texts.h"
#include "app/dictation/dictation_outcome.h"
#include "app/home/home_texts.h"
#include "app/onboarding/onboarding_texts.h"
#include "app/setup/microphone_check_texts.h"
#include "app/setup/permission_help_texts.h"
#include "app/setup/setup_texts.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {
namespace {

constexpr OperatingSystem linuxDesktop = OperatingSystem::linuxDesktop;

// Every text the screens, the island and the menu can show on Linux that depends on the system or could
// name it, over every input that changes it.
std::vector<std::string> linuxTexts() {
    std::vector<std::string> texts;
    // Copies the text into a string, so views into temporaries, as in the calls below, may end
    // with their statement.
    const auto add = [&texts](std::string_view text) {
        texts.emplace_back(text);
    };

    const ViewTexts::Labels labels = ViewTexts::labels(linuxDesktop);
    // List each label once. The size check after the array compares the number of entries and not
    // their names, so a label repeated in place of another would not be noticed.
    const std::string_view every[] = {labels.cancel,
                                      labels.remove,
                                      labels.saveKey,
                                      labels.microphoneChoice,
                                      labels.levelName,
                                      labels.downloadName,
                                      labels.homeSection,
                                      labels.historySection,
                                      labels.vocabularySection,
                                      labels.settingsSection,
                                      labels.recentTitle,
                                      labels.showAll,
                                      labels.noRecent,
                                      labels.historySubtitle,
                                      labels.clearAll,
                                      labels.search,
                                      labels.showHeard,
                                      labels.removeEntryQuestion,
                                      labels.clearAllQuestion,
                                      labels.removedForGood,
                                      labels.vocabularySubtitle,
                                      labels.termPlaceholder,
                                      labels.heardAsPlaceholder,
                                      labels.addTerm,
                                      labels.restoreDefaults,
                                      labels.readySection,
                                      labels.microphoneTitle,
                                      labels.microphoneDetail,
                                      labels.fnDetectionTitle,
                                      labels.fnDetectionDetail,
                                      labels.fnKeyTitle,
                                      labels.fnKeyDetail,
                                      labels.speechSection,
                                      labels.speechModelTitle,
                                      labels.speechModelDetail,
                                      labels.polishSection,
                                      labels.summaryModelTitle,
                                      labels.summaryModelDetail,
                                      labels.billingTitle,
                                      labels.otherSection,
                                      labels.terminalTitle,
                                      labels.terminalDetail,
                                      labels.pasteTitle,
                                      labels.allowPaste,
                                      labels.submitAppsNote,
                                      labels.removeSubmitApp,
                                      labels.addSubmitApp,
                                      labels.chooserTitle,
                                      labels.chooserEmpty,
                                      labels.choose,
                                      labels.loginTitle,
                                      labels.onboardingTitle,
                                      labels.onboardingDetail,
                                      labels.showOnboarding,
                                      labels.back,
                                      labels.keySaved,
                                      labels.keySaveFailed,
                                      labels.keyStorage,
                                      labels.tryNote};
    // A label added to the table but not to this list would go unchecked.
    static_assert(sizeof(every) == sizeof(ViewTexts::Labels));
    for (const std::string_view label : every) {
        add(label);
    }

    // Zero to three inclusive, so four subtitles are collected.
    for (int ready = 0; ready <= 3; ++ready) {
        add(SetupTexts::subtitle(ready, linuxDesktop));
    }
    // `on` and `other` carry no fixed meaning: each call takes them for its own flags. The nesting
    // covers both values of one flag, the four pairs, and with `listening` the eight triples.
    for (const bool on : {false, true}) {
        add(SetupTexts::fnDetectionTrailing(on).text);
        add(SetupTexts::fnKeyTrailing(on).text);
        for (const bool other : {false, true}) {
            add(SetupTexts::pasteDetail(on, other, linuxDesktop));
            add(SetupTexts::loginDetail(on, other, linuxDesktop));
            for (const bool listening : {false, true}) {
                add(MicrophoneCheckTexts::caption(on, other, listening, linuxDesktop));
            }
        }
    }
    for (const MicrophoneAccess access :
         {MicrophoneAccess::granted, MicrophoneAccess::denied, MicrophoneAccess::undetermined}) {
        add(SetupTexts::microphoneTrailing(access).text);
    }
    for (const SummaryProvider provider : {SummaryProvider::claude, SummaryProvider::chatGPT}) {
        add(SetupTexts::keyDetail(provider, false, linuxDesktop));
        add(SetupTexts::keyDetail(provider, true, linuxDesktop));
    }
    // Three models by three billing choices give nine descriptions. Both lists are written out by
    // hand, so a new enumerator has to be added here.
    for (const SummaryModel model : {SummaryModel::haiku, SummaryModel::sonnet, SummaryModel::gpt6Luna}) {
        for (const SummaryBilling billing : {SummaryBilling::creditOnly, SummaryBilling::subscriptionOnly,
                                             SummaryBilling::creditThenSubscription}) {
            add(SetupTexts::billingDescription(model, billing, linuxDesktop));
        }
    }
    // The device list is empty here, so this relies on entries() returning at least one entry even
    // then; front() on an empty result would be undefined.
    add(MicrophoneCheckTexts::entries({}, "내장 마이크", "USB-1", linuxDesktop).front().label);

    for (const PermissionHelp topic : {PermissionHelp::inputMonitoring, PermissionHelp::accessibility}) {
        add(PermissionHelpTexts::title(topic));
        for (const auto& block : PermissionHelpTexts::blocks(topic)) {
            add(block.text);
        }
    }

    // Stops at the first number that is not a step, so the raw values must run from zero without a
    // gap; steps after a gap would not be visited.
    for (int raw = 0; const auto step = onboardingStepFromRaw(raw); ++raw) {
        const auto header = OnboardingTexts::header(*step, linuxDesktop);
        add(header.title);
        add(header.subtitle);
        for (const MicrophoneAccess access : {MicrophoneAccess::denied, MicrophoneAccess::undetermined}) {
            for (const bool autoPaste : {false, true}) {
                // A step may have no permission card and then adds nothing here. The card is asked
                // for with denied and undetermined access, each with automatic pasting off and on.
                if (const auto card = OnboardingTexts::permissionCard(
                        *step, {access, false, false, autoPaste}, linuxDesktop)) {
                    add(card->doneLabel);
                    add(card->instruction);
                    // A card without an action adds an empty string, which passes the word search
                    // but still counts towards the number of texts.
                    add(card->actionTitle.value_or(""));
                }
            }
        }
    }
    for (const auto& card : OnboardingTexts::methodCards({}, linuxDesktop)) {
        add(card.title);
        add(card.detail);
    }

    using Kind = SummaryOutcome::Kind;
    // Relies on clipboardFailed being the last enumerator and on the values running from zero
    // without gaps. A Problem added after it would be left out until this bound is moved.
    for (int raw = 0; raw <= static_cast<int>(Problem::clipboardFailed); ++raw) {
        const auto problem = static_cast<Problem>(raw);
        add(message(problem, linuxDesktop));
        // A problem may have no callout, but its message and its menu entries are collected in any
        // case.
        if (const auto callout = HomeTexts::callout(3, {}, problem, linuxDesktop)) {
            add(callout->text);
        }
        // Apart from the problem and the system, the menu state keeps its defaults, so entries
        // that depend on other fields appear only in their default form.
        MenuContent::State state;
        state.problem = problem;
        state.system = linuxDesktop;
        for (const auto& entry : MenuContent::entries(state)) {
            add(entry.text);
        }
    }
    // Outcome kinds are listed by name and not counted through, so a new kind with a note must be
    // added. The provider is Claude for all of them.
    for (const Kind kind : {Kind::refused, Kind::keyRejected, Kind::outOfCredit, Kind::noClaudeCode,
                            Kind::noCodex, Kind::busy, Kind::failed}) {
        add(unsummarizedNote(SummaryOutcome::of(kind), SummaryProvider::claude, linuxDesktop).value_or(""));
    }
    return texts;
}

TEST(LinuxWording, NoTextNamesTheMacItsKeychainItsMenuBarOrItsSettingsPanes) {
    // The search is by substring and respects case. "맥" therefore also hits inside longer words
    // such as "맥락", and a Linux text using such a word would fail, while "Mac" does not match a
    // lower-case "mac".
    const std::string_view macWords[] = {
        "맥", "Mac", "키체인", "메뉴 막대", "시스템 설정", "입력 모니터링", "손쉬운 사용", "로그인 항목", "🌐",
    };
    const std::vector<std::string> texts = linuxTexts();
    // Without this floor the test would pass on an empty or much shortened list. ASSERT stops
    // here, because the loop below would then prove little.
    ASSERT_GT(texts.size(), 150u);
    for (const std::string& text : texts) {
        for (const std::string_view word : macWords) {
            // EXPECT lets the loop run on, so one run reports each text and word that collide.
            EXPECT_EQ(text.find(word), std::string::npos) << "\"" << text << "\" names " << word;
        }
    }
}

// The counterpart to the search above: it would fail if the Mac labels were given the neutral
// Linux wording too. The strings are compared whole, so a change of wording in the label table has
// to be repeated here.
TEST(LinuxWording, TheMacWordingStillNamesTheMacsPlaces) {
    const ViewTexts::Labels mac = ViewTexts::labels(OperatingSystem::macOS);
    EXPECT_EQ(mac.historySubtitle, "말한 것은 이 맥에 7일 동안 남아요.");
    EXPECT_EQ(mac.loginTitle, "맥을 켜면 저절로 켜기");
    EXPECT_EQ(mac.keyStorage, "키는 이 맥의 키체인에만 둬요");
    EXPECT_EQ(mac.fnKeyDetail, "키보드 설정에서 「🌐 키를 누르면」을 「아무것도 안 함」으로 바꿔요");
    // The same labels for Linux, where "이 컴퓨터" stands in place of "이 맥" and the keyring in place
    // of the keychain.
    const ViewTexts::Labels other = ViewTexts::labels(linuxDesktop);
    EXPECT_EQ(other.historySubtitle, "말한 것은 이 컴퓨터에 7일 동안 남아요.");
    EXPECT_EQ(other.loginTitle, "컴퓨터를 켜면 저절로 켜기");
    EXPECT_EQ(other.keyStorage, "키는 이 컴퓨터의 키링에만 둬요");
    EXPECT_EQ(other.keySaveFailed, "키링에 넣지 못했어요. 다시 해 보세요");
    EXPECT_EQ(other.speechModelDetail,
              "말소리를 이 컴퓨터 안에서 글로 바꿔요. 큰 모델일수록 정확하지만 받는 데 오래 걸리고 느려요");
    // Words with nothing of the system in them are the same on both.
    EXPECT_EQ(other.clearAll, mac.clearAll);
    EXPECT_EQ(other.back, "이전");
}

} // namespace
} // namespace wordlark
