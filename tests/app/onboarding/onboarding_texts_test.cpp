#include "app/onboarding/onboarding_texts.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace OnboardingTexts;
using Step = OnboardingStep;
constexpr auto claude = SummaryProvider::claude;
constexpr auto chatGPT = SummaryProvider::chatGPT;

TEST(OnboardingTexts, EveryStepHasItsSymbolTitleAndSubtitle) {
    const struct {
        Step step;
        StepHeader header;
    } cases[] = {
        {Step::microphone,
         {"mic.fill", "마이크를 허용해 주세요", "말소리를 듣는 데 써요. 말하는 동안에만 켜져요"}},
        {Step::hotkey,
         {"keyboard", "fn 키를 알아채게 해 주세요", "다른 앱을 쓰는 중에도 fn을 누르면 알 수 있게 해요"}},
        {Step::fnKey, {"globe", "fn 키를 비워 두세요", "fn을 눌렀을 때 맥이 다른 일을 하지 않게 해요"}},
        {Step::summaryMethod,
         {"wand.and.stars", "무엇으로 다듬을까요?", "나중에 홈의 「다듬는 모델」 줄에서 바꿀 수 있어요"}},
        {Step::autoPaste,
         {"text.cursor", "커서 자리에 바로 써 넣을까요?",
          "말을 끝내면 글 쓰던 곳에 바로 들어가요. 안 켜도 클립보드에는 늘 넣어요"}},
        {Step::tryIt, {"waveform", "이제 말해 보세요", "fn을 눌렀다 떼고 한마디 한 뒤, 다시 fn을 누르세요"}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(header(test.step, OperatingSystem::macOS), test.header) << rawValue(test.step);
    }
    EXPECT_EQ(header(Step::fnKey, OperatingSystem::linuxDesktop).subtitle,
              "fn을 눌렀을 때 컴퓨터가 다른 일을 하지 않게 해요");
    EXPECT_EQ(header(Step::tryIt, OperatingSystem::linuxDesktop),
              header(Step::tryIt, OperatingSystem::macOS));
}

TEST(OnboardingTexts, TheFooterByStepAndDoneSteps) {
    const Onboarding::DoneSteps none;
    const Onboarding::DoneSteps all{Step::microphone,    Step::hotkey,    Step::fnKey,
                                    Step::summaryMethod, Step::autoPaste, Step::tryIt};
    const struct {
        Step step;
        Onboarding::DoneSteps done;
        Footer footer;
    } cases[] = {
        // The first step has no "이전"; a step whose goal is unmet cannot be continued.
        {Step::microphone, none, {false, false, "다음", false}},
        {Step::microphone, {Step::microphone}, {false, false, "다음", true}},
        {Step::hotkey, {Step::microphone}, {true, false, "다음", false}},
        {Step::fnKey, {Step::fnKey}, {true, false, "다음", true}},
        // The method step only once a method gives settings (signUp never does).
        {Step::summaryMethod, all, {true, false, "다음", true}},
        {Step::summaryMethod, {Step::microphone, Step::hotkey, Step::fnKey}, {true, false, "다음", false}},
        // autoPaste and tryIt can always go on: they skip while not done.
        {Step::autoPaste, none, {true, true, "건너뛰기", true}},
        {Step::autoPaste, {Step::autoPaste}, {true, false, "다음", true}},
        {Step::tryIt, none, {true, true, "건너뛰기", true}},
        {Step::tryIt, {Step::tryIt}, {true, false, "시작하기", true}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(footer(test.step, test.done), test.footer) << rawValue(test.step);
    }
}

TEST(OnboardingTexts, TheDotsLabelCountsSixStepsAndTheCurrentFromOne) {
    EXPECT_EQ(stepCount(), 6);
    EXPECT_EQ(dotsLabel(Step::microphone), "6단계 가운데 1단계");
    EXPECT_EQ(dotsLabel(Step::summaryMethod), "6단계 가운데 4단계");
    EXPECT_EQ(dotsLabel(Step::tryIt), "6단계 가운데 6단계");
}

TEST(OnboardingTexts, ThePermissionCardsByState) {
    constexpr auto granted = MicrophoneAccess::granted;
    constexpr auto denied = MicrophoneAccess::denied;
    constexpr auto undetermined = MicrophoneAccess::undetermined;
    const struct {
        const char* name;
        Step step;
        Permissions permissions;
        PermissionCard card;
    } cases[] = {
        {"microphone undetermined",
         Step::microphone,
         {undetermined},
         {false, "마이크를 허용했어요", "허용하기를 누르고, 뜨는 창에서 「허용」을 골라 주세요", "허용하기"}},
        {"microphone denied",
         Step::microphone,
         {denied},
         {false, "마이크를 허용했어요", "전에 허용하지 않았어요. 시스템 설정에서 Wordlark를 켜 주세요",
          "설정에서 허용하기"}},
        {"microphone granted",
         Step::microphone,
         {granted},
         {true, "마이크를 허용했어요", "허용하기를 누르고, 뜨는 창에서 「허용」을 골라 주세요", "허용하기"}},
        {"input monitoring missing",
         Step::hotkey,
         {granted, false},
         {false, "fn 키를 알아챌 수 있어요", "시스템 설정의 「입력 모니터링」에서 Wordlark를 켜 주세요",
          "허용하러 가기"}},
        {"input monitoring allowed, the key heard",
         Step::hotkey,
         {undetermined, true},
         {true, "fn 키를 알아챌 수 있어요",
          "말하기 키를 한 번 눌러 보세요. 알아채지 못하면 아래에서 다른 키를 골라 주세요", std::nullopt}},
        {"input monitoring allowed, the key never heard",
         Step::hotkey,
         {granted, true, true, true, true, "KEY_FN", false},
         {false, "fn 키를 알아챌 수 있어요",
          "말하기 키를 한 번 눌러 보세요. 알아채지 못하면 아래에서 다른 키를 골라 주세요", std::nullopt}},
        {"input monitoring missing, the key never heard",
         Step::hotkey,
         {granted, false, true, true, true, "KEY_FN", false},
         {false, "fn 키를 알아챌 수 있어요", "시스템 설정의 「입력 모니터링」에서 Wordlark를 켜 주세요",
          "허용하러 가기"}},
        {"fn busy",
         Step::fnKey,
         {granted, true, false},
         {false, "fn 키가 비어 있어요",
          "키보드 설정에서 「🌐 키를 누르면」을 「아무것도 안 함」으로 바꿔 주세요", "키보드 설정 열기"}},
        {"fn free",
         Step::fnKey,
         {undetermined, false, true},
         {true, "fn 키가 비어 있어요",
          "키보드 설정에서 「🌐 키를 누르면」을 「아무것도 안 함」으로 바꿔 주세요", "키보드 설정 열기"}},
        {"auto paste off, even with Accessibility",
         Step::autoPaste,
         {granted, true, true, false, true},
         {false, "말을 끝내면 커서 자리에 바로 써 넣어요",
          "켜면 「손쉬운 사용」 허용을 물어요. 건너뛰어도 돼요", "켜기"}},
        {"auto paste on without Accessibility",
         Step::autoPaste,
         {granted, true, true, true, false},
         {false, "말을 끝내면 커서 자리에 바로 써 넣어요",
          "시스템 설정의 「손쉬운 사용」에서 Wordlark를 켜 주세요", "허용하러 가기"}},
        {"auto paste on with Accessibility",
         Step::autoPaste,
         {granted, true, true, true, true},
         {true, "말을 끝내면 커서 자리에 바로 써 넣어요",
          "시스템 설정의 「손쉬운 사용」에서 Wordlark를 켜 주세요", "허용하러 가기"}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(permissionCard(test.step, test.permissions, OperatingSystem::macOS), test.card)
            << test.name;
    }
    EXPECT_FALSE(
        permissionCard(Step::summaryMethod, {granted, true, true, true, true}, OperatingSystem::macOS));
    EXPECT_FALSE(permissionCard(Step::tryIt, {}, OperatingSystem::linuxDesktop));
    EXPECT_EQ(statusLabel(true), "끝남");
    const struct {
        Step step;
        Permissions permissions;
        const char* instruction;
    } linuxCards[] = {
        {Step::microphone,
         {denied},
         "전에 허용하지 않았어요. 데스크톱 설정에서 Wordlark의 마이크를 켜 주세요"},
        {Step::hotkey, {granted, false}, "키보드를 읽으려면 input 그룹에 들어가야 해요. 방법을 보여 드려요"},
        {Step::autoPaste, {granted, true, true, false}, "켜면 써 넣을 수 있는지 알아봐요. 건너뛰어도 돼요"},
        {Step::autoPaste,
         {granted, true, true, true},
         "X11이나 Wayland 세션에서 써 넣을 수 있어요. 방법을 보여 드려요"},
    };
    for (const auto& test : linuxCards) {
        EXPECT_EQ(permissionCard(test.step, test.permissions, OperatingSystem::linuxDesktop)->instruction,
                  test.instruction);
    }
    EXPECT_EQ(statusLabel(false), "아직");
}

TEST(OnboardingTexts, TheMicrophoneButtonAsksOnlyWhileUndecided) {
    EXPECT_EQ(microphoneAction(MicrophoneAccess::undetermined), MicrophoneAction::request);
    EXPECT_EQ(microphoneAction(MicrophoneAccess::denied), MicrophoneAction::openSettings);
    EXPECT_EQ(microphoneAction(MicrophoneAccess::granted), MicrophoneAction::none);
}

TEST(OnboardingTexts, TheTryItPromptByPhaseAndResult) {
    const std::string example = "예: 「내일 오전에 회의 자료 정리해 줘」";
    const struct {
        RecordingPhase phase;
        bool hasResult;
        TryPrompt prompt;
    } cases[] = {
        {RecordingPhase::idle, false, {"fn을 눌러 한마디 해 보세요", example, false, {}}},
        {RecordingPhase::starting, false, {"fn을 눌러 한마디 해 보세요", example, false, {}}},
        {RecordingPhase::idle, true, {"다시 해 봐도 돼요", example, false, {}}},
        {RecordingPhase::starting, true, {"다시 해 봐도 돼요", example, false, {}}},
        {RecordingPhase::recording,
         false,
         {"듣고 있어요 · 1:05", "말을 끝내면 fn을 다시 누르세요", false, {}}},
        {RecordingPhase::recording,
         true,
         {"듣고 있어요 · 1:05", "말을 끝내면 fn을 다시 누르세요", false, {}}},
        {RecordingPhase::finishing, false, {"다듬고 있어요…", "곧 여기에 보여 드려요", false, {}}},
        {RecordingPhase::finishing, true, {"다듬고 있어요…", "곧 여기에 보여 드려요", false, {}}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(tryPrompt(test.phase, "1:05", test.hasResult, {}), test.prompt)
            << static_cast<int>(test.phase) << " " << test.hasResult;
    }
    EXPECT_EQ(resultLabel(true), "다듬은 글");
    EXPECT_EQ(resultLabel(false), "받아쓴 글");
}

TEST(OnboardingTexts, BetweenDictationsTheTryItPromptWaitsForTheSpeechModel) {
    using SpeechModelTexts::State;
    const SpeechModelTexts::Status downloading{State::downloading, 45, ""};
    const SpeechModelTexts::Status missing{State::missing, 0, ""};
    const SpeechModelTexts::Status failed{State::missing, 0, "받는 중에 연결이 끊겼어요"};
    const TryPrompt waiting{
        "받아쓰기 모델을 받는 중이에요 · 45%", "다 받으면 fn을 눌러 한마디 해 보세요", true, {}};
    const TryPrompt absent{"받아쓰기 모델이 아직 없어요",
                           "받아 두어야 말을 글로 바꿀 수 있어요. 한 번만 받으면 돼요", false, "받기"};
    const TryPrompt again{"받아쓰기 모델을 받지 못했어요", "받는 중에 연결이 끊겼어요", false, "다시 받기"};
    const struct {
        RecordingPhase phase;
        bool hasResult;
        SpeechModelTexts::Status speech;
        TryPrompt prompt;
    } cases[] = {
        {RecordingPhase::idle, false, downloading, waiting},
        {RecordingPhase::starting, true, downloading, waiting},
        {RecordingPhase::idle, false, missing, absent},
        {RecordingPhase::idle, true, failed, again},
        // A dictation under way shows as ever: it was started and ends with its own outcome.
        {RecordingPhase::recording,
         false,
         downloading,
         {"듣고 있어요 · 1:05", "말을 끝내면 fn을 다시 누르세요", false, {}}},
        {RecordingPhase::finishing, false, missing, {"다듬고 있어요…", "곧 여기에 보여 드려요", false, {}}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(tryPrompt(test.phase, "1:05", test.hasResult, test.speech), test.prompt)
            << static_cast<int>(test.phase) << " " << static_cast<int>(test.speech.state);
    }
}

TEST(OnboardingTexts, TextsAboutTheDictationKeyNameTheChosenKey) {
    const std::string_view key = "KEY_RIGHTCTRL";
    EXPECT_EQ(header(Step::hotkey, OperatingSystem::macOS, key).title, "오른쪽 Ctrl 키를 알아채게 해 주세요");
    EXPECT_EQ(header(Step::hotkey, OperatingSystem::macOS, key).subtitle,
              "다른 앱을 쓰는 중에도 오른쪽 Ctrl 키를 누르면 알 수 있게 해요");
    EXPECT_EQ(header(Step::tryIt, OperatingSystem::macOS, key).subtitle,
              "오른쪽 Ctrl 키를 눌렀다 떼고 한마디 한 뒤, 다시 오른쪽 Ctrl 키를 누르세요");
    EXPECT_EQ(header(Step::microphone, OperatingSystem::macOS, key),
              header(Step::microphone, OperatingSystem::macOS));
    EXPECT_EQ(resultNote(), "클립보드에도 넣어 두었어요. 이제 어디서든 fn으로 말하면 돼요");
    EXPECT_EQ(resultNote(key), "클립보드에도 넣어 두었어요. 이제 어디서든 오른쪽 Ctrl 키로 말하면 돼요");

    Permissions permissions{MicrophoneAccess::granted, true};
    permissions.key = key;
    EXPECT_EQ(permissionCard(Step::hotkey, permissions, OperatingSystem::macOS)->doneLabel,
              "오른쪽 Ctrl 키를 알아챌 수 있어요");

    const SpeechModelTexts::Status downloading{SpeechModelTexts::State::downloading, 45, ""};
    EXPECT_EQ(tryPrompt(RecordingPhase::idle, "0:00", false, {}, key).title,
              "오른쪽 Ctrl 키를 눌러 한마디 해 보세요");
    EXPECT_EQ(tryPrompt(RecordingPhase::recording, "0:03", false, {}, key).hint,
              "말을 끝내면 오른쪽 Ctrl 키를 다시 누르세요");
    EXPECT_EQ(tryPrompt(RecordingPhase::idle, "0:00", false, downloading, key).hint,
              "다 받으면 오른쪽 Ctrl 키를 눌러 한마디 해 보세요");
}

TEST(OnboardingTexts, OnLinuxTheSubscriptionCardNamesThisComputer) {
    const auto nothing = methodCards({}, OperatingSystem::linuxDesktop);
    EXPECT_EQ(nothing[2].title, "이 컴퓨터의 Claude Code·Codex 쓰기");
    EXPECT_EQ(nothing[2].detail, "이 컴퓨터에서 Claude Code나 Codex를 찾지 못했어요");
    EXPECT_EQ(methodCards({claude}, OperatingSystem::linuxDesktop)[2].detail,
              "이미 로그인한 구독으로 다듬어요 (찾은 것: Claude Code)");
}

TEST(OnboardingTexts, TheMethodCardsByFoundAgents) {
    using enum MethodTag;
    const auto cards = [](std::set<SummaryProvider> found) {
        return methodCards(found, OperatingSystem::macOS);
    };

    const auto nothing = cards({});
    ASSERT_EQ(nothing.size(), 4u);
    EXPECT_EQ(nothing[0], (MethodCard{SummaryMethod::signUp,
                                      "가입하고 바로 쓰기",
                                      {soon},
                                      "무료 2만 자, 키나 구독이 필요 없어요",
                                      false}));
    EXPECT_EQ(nothing[1],
              (MethodCard{
                  SummaryMethod::apiKey, "내 API 키 넣기", {}, "Claude나 ChatGPT 키. 쓴 만큼만 내요", true}));
    EXPECT_EQ(nothing[2], (MethodCard{SummaryMethod::subscription,
                                      "이 맥의 Claude Code·Codex 쓰기",
                                      {experiment},
                                      "이 맥에서 Claude Code나 Codex를 찾지 못했어요",
                                      false}));
    EXPECT_EQ(nothing[3], (MethodCard{SummaryMethod::off, "다듬지 않기", {}, "말한 그대로 넣어요", true}));

    const struct {
        std::set<SummaryProvider> found;
        std::string detail;
    } subscriptions[] = {
        {{chatGPT}, "이미 로그인한 구독으로 다듬어요 (찾은 것: Codex)"},
        {{claude}, "이미 로그인한 구독으로 다듬어요 (찾은 것: Claude Code)"},
        {{chatGPT, claude}, "이미 로그인한 구독으로 다듬어요 (찾은 것: Claude Code, Codex)"},
    };
    for (const auto& test : subscriptions) {
        const auto found = cards(test.found);
        EXPECT_EQ(found[2], (MethodCard{SummaryMethod::subscription,
                                        "이 맥의 Claude Code·Codex 쓰기",
                                        {MethodTag::found, experiment},
                                        test.detail,
                                        true}))
            << test.detail;
        // Finding agents changes only the subscription card; signUp is never enabled.
        EXPECT_EQ(found[0], nothing[0]);
        EXPECT_EQ(found[1], nothing[1]);
        EXPECT_EQ(found[3], nothing[3]);
    }
    EXPECT_EQ(tagText(soon), "곧 나와요");
    EXPECT_EQ(tagText(MethodTag::found), "찾음");
    EXPECT_EQ(tagText(experiment), "실험");
}

TEST(OnboardingTexts, TheModelRowByMethodKeysAndAgents) {
    using enum SummaryModel;
    const std::string_view note = "키를 넣으면 그 회사의 모델을 고를 수 있어요";
    const struct {
        SummaryMethod method;
        std::set<SummaryProvider> keyed;
        std::set<SummaryProvider> found;
        ModelRow row;
    } cases[] = {
        {SummaryMethod::apiKey, {}, {claude, chatGPT}, {{}, note}},
        {SummaryMethod::apiKey, {claude}, {}, {{haiku, sonnet}, std::nullopt}},
        {SummaryMethod::apiKey, {chatGPT}, {claude}, {{gpt6Luna}, std::nullopt}},
        {SummaryMethod::apiKey, {claude, chatGPT}, {}, {{haiku, sonnet, gpt6Luna}, std::nullopt}},
        {SummaryMethod::subscription, {claude}, {}, {{}, std::nullopt}},
        {SummaryMethod::subscription, {}, {chatGPT}, {{gpt6Luna}, std::nullopt}},
        {SummaryMethod::subscription, {}, {claude, chatGPT}, {{haiku, sonnet, gpt6Luna}, std::nullopt}},
        {SummaryMethod::off, {claude}, {claude}, {{}, std::nullopt}},
        {SummaryMethod::signUp, {claude}, {claude}, {{}, std::nullopt}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(modelRow(test.method, test.keyed, test.found), test.row) << static_cast<int>(test.method);
    }
    EXPECT_EQ(modelEntry(haiku), "Claude · Haiku 5.5");
    EXPECT_EQ(modelEntry(sonnet), "Claude · Sonnet 5.5");
    EXPECT_EQ(modelEntry(gpt6Luna), "ChatGPT · GPT-6 Luna");
}

TEST(OnboardingTexts, AKeyCanBeSavedOnceItsDraftHoldsMoreThanSpacesAndTabs) {
    const struct {
        std::string_view draft;
        bool canSave;
    } cases[] = {
        {"", false},          {" ", false},         {"\t \t", false},
        {"sk-ant-abc", true}, {"  sk-abc\t", true}, {" \xEA\xB0\x80 ", true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(canSaveKey(test.draft), test.canSave) << '"' << test.draft << '"';
    }
    EXPECT_NE(keyPlaceholder(claude), keyPlaceholder(chatGPT));
}

} // namespace
} // namespace wordlark
