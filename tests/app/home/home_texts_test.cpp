/*
 * Pins down how the home screen turns readiness, recording phase, speech model status and the last
 * problem into what it shows: footer, hero, callout, model line and model menu. The functions are
 * plain mappings from arguments to values, so no window or recorder is needed. They build on one
 * another: the result of willPolish is an input to the hero subtitle and the model line, here
 * supplied by hand so that each mapping is tested by itself. Where several conditions hold at
 * once, the tables fix which one wins.
 */
#include "app/home/home_texts.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using HomeTexts::FooterDot;
using Phase = RecordingPhase;

// Lets the unready footer be tried against the four phases, so a phase added to the enum has to be
// added here as well.
constexpr auto allPhases = {Phase::idle, Phase::starting, Phase::recording, Phase::finishing};

TEST(HomeTexts, IsReadyNeedsAllThreeAndNoPermissionProblem) {
    struct Case {
        int readyCount;
        std::optional<Problem> problem;
        bool ready;
    };
    // Three is the full count. Of the problems, only the two about access take readiness away; a
    // failed dictation, such as one where nothing was heard, leaves the program ready for the
    // next.
    const Case cases[] = {
        {3, std::nullopt, true},
        {2, std::nullopt, false},
        {0, std::nullopt, false},
        {3, Problem::hotkeyAccess, false},
        {3, Problem::microphoneAccess, false},
        {3, Problem::nothingHeard, true},
        {3, Problem::inputLost, true},
        {3, Problem::clipboardFailed, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HomeTexts::isReady(c.readyCount, c.problem), c.ready)
            << c.readyCount << " "
            << (c.problem ? message(*c.problem, OperatingSystem::macOS) : "no problem");
    }
}

TEST(HomeTexts, SidebarFooterByReadinessAndPhase) {
    struct Case {
        bool ready;
        Phase phase;
        FooterDot dot;
        std::string caption;
    };
    // Starting still reads as ready, so the footer turns orange only once recording has begun.
    const Case cases[] = {
        {true, Phase::idle, FooterDot::green, "준비됨"},
        {true, Phase::starting, FooterDot::green, "준비됨"},
        {true, Phase::recording, FooterDot::orange, "듣는 중"},
        {true, Phase::finishing, FooterDot::orange, "다듬는 중"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HomeTexts::sidebarFooter(c.ready, c.phase), (HomeTexts::Footer{c.dot, c.caption}))
            << static_cast<int>(c.phase);
    }
    // Not being ready outweighs a running dictation.
    for (const Phase phase : allPhases) {
        EXPECT_EQ(HomeTexts::sidebarFooter(false, phase),
                  (HomeTexts::Footer{FooterDot::yellow, "준비가 덜 됐어요"}))
            << static_cast<int>(phase);
    }
}

TEST(HomeTexts, WillPolishIsFalseOnlyForCreditOnlyWithoutTheModelsKey) {
    using enum SummaryModel;
    using enum SummaryBilling;
    const std::set<SummaryProvider> none;
    const std::set<SummaryProvider> claudeKey{SummaryProvider::claude};
    const std::set<SummaryProvider> openAIKey{SummaryProvider::chatGPT};
    struct Case {
        SummaryModel model;
        SummaryBilling billing;
        std::set<SummaryProvider> keys;
        bool polishes;
    };
    // With credit alone, the key must belong to the chosen model's own provider: a key for the
    // other provider counts as none. The billing choices that can use a subscription pass without
    // looking at the keys.
    const Case cases[] = {
        {sonnet, creditOnly, none, false},
        {sonnet, creditOnly, claudeKey, true},
        {haiku, creditOnly, openAIKey, false},
        {gpt6Luna, creditOnly, claudeKey, false},
        {gpt6Luna, creditOnly, openAIKey, true},
        {sonnet, subscriptionOnly, none, true},
        {gpt6Luna, subscriptionOnly, none, true},
        {sonnet, creditThenSubscription, none, true},
        {gpt6Luna, creditThenSubscription, openAIKey, true},
    };
    for (const Case& c : cases) {
        // The key count in the message tells apart rows that share a model and a billing choice.
        EXPECT_EQ(HomeTexts::willPolish(c.model, c.billing, c.keys), c.polishes)
            << name(c.model) << " " << rawValue(c.billing) << " " << c.keys.size();
    }
}

TEST(HomeTexts, HeroTitleAndSubtitleByPhase) {
    struct Case {
        Phase phase;
        bool summaryOn;
        bool willPolish;
        std::string title;
        std::string subtitle;
    };
    // While idle or starting, the subtitle promises polishing only if it is both switched on and
    // possible; either one being false gives the plain transcription wording. While recording or
    // finishing, the two flags make no difference.
    const Case cases[] = {
        {Phase::idle, true, true, "누르고 말하세요", "다시 누르면 다듬어서 클립보드에 넣어요"},
        {Phase::starting, true, true, "누르고 말하세요", "다시 누르면 다듬어서 클립보드에 넣어요"},
        {Phase::idle, true, false, "누르고 말하세요", "다시 누르면 받아써서 클립보드에 넣어요"},
        {Phase::idle, false, true, "누르고 말하세요", "다시 누르면 받아써서 클립보드에 넣어요"},
        {Phase::recording, true, true, "듣고 있어요 · 1:05", "fn을 다시 누르면 끝나요"},
        {Phase::recording, false, false, "듣고 있어요 · 1:05", "fn을 다시 누르면 끝나요"},
        {Phase::finishing, true, true, "다듬고 있어요…", "곧 화면 위에 보여 드려요"},
        {Phase::finishing, false, false, "다듬고 있어요…", "곧 화면 위에 보여 드려요"},
    };
    for (const Case& c : cases) {
        // The elapsed time arrives already formatted and appears only in the recording title.
        EXPECT_EQ(HomeTexts::heroTitle(c.phase, "1:05"), c.title) << static_cast<int>(c.phase);
        EXPECT_EQ(HomeTexts::heroSubtitle(c.phase, c.summaryOn, c.willPolish), c.subtitle)
            << static_cast<int>(c.phase) << " " << c.summaryOn << " " << c.willPolish;
    }
    // Without a fourth argument the subtitle names fn. A stored key name is turned into a readable
    // one, so KEY_PAUSE shows as Pause.
    EXPECT_EQ(HomeTexts::heroSubtitle(Phase::recording, true, true, "KEY_PAUSE"),
              "Pause 키를 다시 누르면 끝나요");
    // The idle subtitle names no key, so a different key must not change it.
    EXPECT_EQ(HomeTexts::heroSubtitle(Phase::idle, true, true, "KEY_PAUSE"),
              "다시 누르면 다듬어서 클립보드에 넣어요");
}

TEST(HomeTexts, HeroLevelsAreLiveOnlyWhileRecording) {
    // Silence at the start and one full bar at the end make this list impossible to confuse with
    // the resting one.
    const std::vector<float> live{0, 0, 0, 0, 0, 0, 0, 0.2f, 1};
    // A fixed pattern of nine levels, the same length as the live list, replaces the input outside
    // recording.
    const std::vector<float> resting{0.25f, 0.55f, 0.9f, 0.5f, 0.75f, 0.35f, 0.6f, 0.3f, 0.45f};
    EXPECT_EQ(HomeTexts::heroLevels(Phase::recording, live), live);
    for (const Phase phase : {Phase::idle, Phase::starting, Phase::finishing}) {
        EXPECT_EQ(HomeTexts::heroLevels(phase, live), resting) << static_cast<int>(phase);
    }
}

TEST(HomeTexts, CalloutChoice) {
    using Callout = HomeTexts::Callout;
    using SpeechModelTexts::State;
    // Used for any ready count below three, whatever else is wrong, so one text covers several
    // rows.
    const Callout notReady{"아직 준비가 덜 됐어요. 마이크와 fn 키를 맞춰야 말할 수 있어요.", "설정으로 가기"};
    const Callout noModel{"받아쓰기 모델이 아직 없어요. 받아 두어야 말을 글로 바꿀 수 있어요.",
                          "설정으로 가기"};
    // A default-constructed status means an installed model: the first row expects no callout with
    // it.
    const SpeechModelTexts::Status ready;
    const SpeechModelTexts::Status missing{State::missing, 0, ""};
    const SpeechModelTexts::Status downloading{State::downloading, 45, ""};
    struct Case {
        int readyCount;
        SpeechModelTexts::Status speech;
        std::optional<Problem> problem;
        std::optional<Callout> callout;
    };
    // The order is readiness, then speech model, then problem. With a count of 2 and a missing
    // model the readiness callout shows; with 3 and a missing model, the model callout hides even
    // a problem such as nothing heard. A problem gets a button only where the settings can help,
    // so the access problems have one and a failed copy has none. A missing status that carries an
    // error text gets its own callout, which asks for another download instead of repeating that
    // text.
    const Case cases[] = {
        {3, ready, std::nullopt, std::nullopt},
        {2, ready, std::nullopt, notReady},
        {0, ready, Problem::nothingHeard, notReady},
        {2, ready, Problem::hotkeyAccess, notReady},
        {3, ready, Problem::nothingHeard,
         Callout{"말소리가 들리지 않았어요. 다시 말해 주세요", std::nullopt}},
        {3, ready, Problem::clipboardFailed,
         Callout{"받아쓴 글을 복사하지 못했어요. 메뉴에서 다시 복사해 주세요", std::nullopt}},
        {3, ready, Problem::hotkeyAccess,
         Callout{"fn 키를 알아채려면 「입력 모니터링」 허용이 필요해요", "설정 보기"}},
        {3, ready, Problem::microphoneAccess,
         Callout{"마이크를 쓸 수 없어요. 마이크를 허용해 주세요", "설정 보기"}},
        // Readiness comes before the speech model.
        {2, missing, std::nullopt, notReady},
        {3, missing, std::nullopt, noModel},
        {3, missing, Problem::speechModelMissing, noModel},
        {3, missing, Problem::nothingHeard, noModel},
        {3,
         {State::missing, 0, "받아쓰기 모델을 받지 못했어요. 인터넷 연결을 확인해 주세요"},
         std::nullopt,
         Callout{"받아쓰기 모델을 받지 못했어요. 설정에서 다시 받아 주세요.", "설정으로 가기"}},
        {3, downloading, Problem::speechModelDownloading,
         Callout{"받아쓰기 모델을 받는 중이에요 · 45%. 다 받으면 바로 말할 수 있어요.", "설정 보기"}},
        // Once a model is installed, a problem saying there was none is stale.
        {3, ready, Problem::speechModelMissing, std::nullopt},
        {3, ready, Problem::speechModelDownloading, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HomeTexts::callout(c.readyCount, c.speech, c.problem, OperatingSystem::macOS), c.callout)
            << c.readyCount << " " << static_cast<int>(c.speech.state) << " "
            << (c.problem ? message(*c.problem, OperatingSystem::macOS) : "no problem");
    }
}

TEST(HomeTexts, ModelLine) {
    using enum SummaryModel;
    struct Case {
        bool summaryOn;
        SummaryModel model;
        bool willPolish;
        std::string line;
    };
    // With polishing off the model and willPolish are ignored. With it on but impossible, the line
    // says the text stays as spoken and names the provider whose key is lacking, which follows
    // from the model.
    const Case cases[] = {
        {false, sonnet, true, "말한 그대로"},
        {false, gpt6Luna, false, "말한 그대로"},
        {true, haiku, true, "Claude · Haiku 5.5"},
        {true, sonnet, true, "Claude · Sonnet 5.5"},
        {true, gpt6Luna, true, "ChatGPT · GPT-6 Luna"},
        {true, sonnet, false, "말한 그대로 · Claude 키가 없어요"},
        {true, gpt6Luna, false, "말한 그대로 · OpenAI 키가 없어요"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HomeTexts::modelLine(c.summaryOn, c.model, c.willPolish), c.line);
    }
}

TEST(HomeTexts, ModelMenuListsEveryModelByProviderAndChecksTheCurrentOne) {
    using enum SummaryModel;
    const HomeTexts::ModelMenu on = HomeTexts::modelMenu(true, sonnet);
    // Whole-value comparison also fixes the order of sections and items. The last false is the
    // check mark of the off item.
    const HomeTexts::ModelMenu expected{
        {{"Claude", {{haiku, "Haiku 5.5", false}, {sonnet, "Sonnet 5.5", true}}},
         {"ChatGPT", {{gpt6Luna, "GPT-6 Luna", false}}}},
        false};
    EXPECT_EQ(on, expected);

    // Choosing a model in the second section has to clear the mark in the first, since the marks
    // are shared by the whole menu.
    const HomeTexts::ModelMenu luna = HomeTexts::modelMenu(true, gpt6Luna);
    EXPECT_TRUE(luna.sections[1].items[0].checked);
    EXPECT_FALSE(luna.sections[0].items[1].checked);

    // With polishing off only the off item carries the check mark.
    const HomeTexts::ModelMenu off = HomeTexts::modelMenu(false, sonnet);
    EXPECT_TRUE(off.offChecked);
    for (const auto& section : off.sections) {
        for (const auto& item : section.items) {
            EXPECT_FALSE(item.checked) << item.title;
        }
    }
}

} // namespace
} // namespace wordlark
