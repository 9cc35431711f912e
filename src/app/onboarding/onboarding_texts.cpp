#include "app/onboarding/onboarding_texts.h"

#include "summary/summary_method.h"

namespace wordlark::OnboardingTexts {

namespace {

// Pasting needs the Accessibility permission on the Mac; elsewhere a session where keys can be posted.
std::string_view autoPasteInstruction(bool autoPaste, OperatingSystem system) {
    if (system == OperatingSystem::macOS) {
        return autoPaste ? "시스템 설정의 「손쉬운 사용」에서 Wordlark를 켜 주세요"
                         : "켜면 「손쉬운 사용」 허용을 물어요. 건너뛰어도 돼요";
    }
    return autoPaste ? "X11이나 Wayland 세션에서 써 넣을 수 있어요. 방법을 보여 드려요"
                     : "켜면 써 넣을 수 있는지 알아봐요. 건너뛰어도 돼요";
}

} // namespace

StepHeader header(OnboardingStep step, OperatingSystem system, std::string_view key) {
    const bool mac = system == OperatingSystem::macOS;
    switch (step) {
    case OnboardingStep::microphone:
        return {"mic.fill", "마이크를 허용해 주세요", "말소리를 듣는 데 써요. 말하는 동안에만 켜져요"};
    case OnboardingStep::hotkey:
        return {"keyboard", DictationKey::asTitle(key) + "를 알아채게 해 주세요",
                "다른 앱을 쓰는 중에도 " + DictationKey::asObject(key) + " 누르면 알 수 있게 해요"};
    case OnboardingStep::fnKey:
        return {"globe", "fn 키를 비워 두세요",
                mac ? "fn을 눌렀을 때 맥이 다른 일을 하지 않게 해요"
                    : "fn을 눌렀을 때 컴퓨터가 다른 일을 하지 않게 해요"};
    case OnboardingStep::summaryMethod:
        return {"wand.and.stars", "무엇으로 다듬을까요?",
                "나중에 홈의 「다듬는 모델」 줄에서 바꿀 수 있어요"};
    case OnboardingStep::autoPaste:
        return {"text.cursor", "커서 자리에 바로 써 넣을까요?",
                "말을 끝내면 글 쓰던 곳에 바로 들어가요. 안 켜도 클립보드에는 늘 넣어요"};
    case OnboardingStep::tryIt:
        return {"waveform", "이제 말해 보세요",
                DictationKey::asObject(key) + " 눌렀다 떼고 한마디 한 뒤, 다시 " +
                    DictationKey::asObject(key) + " 누르세요"};
    }
    return {};
}

Footer footer(OnboardingStep step, const Onboarding::DoneSteps& done) {
    Footer result;
    result.canGoBack = previous(step).has_value();
    result.continueSkips =
        (step == OnboardingStep::autoPaste || step == OnboardingStep::tryIt) && !done.contains(step);
    if (result.continueSkips) {
        result.continueTitle = "건너뛰기";
    } else if (step == OnboardingStep::tryIt) {
        result.continueTitle = "시작하기";
    } else {
        result.continueTitle = "다음";
    }
    result.canContinue = Onboarding::canContinue(step, done);
    return result;
}

int stepCount() {
    int count = 0;
    while (onboardingStepFromRaw(count)) {
        ++count;
    }
    return count;
}

std::string dotsLabel(OnboardingStep current) {
    return std::to_string(stepCount()) + "단계 가운데 " + std::to_string(rawValue(current) + 1) + "단계";
}

std::optional<PermissionCard> permissionCard(OnboardingStep step, const Permissions& permissions,
                                             OperatingSystem system) {
    const bool mac = system == OperatingSystem::macOS;
    switch (step) {
    case OnboardingStep::microphone: {
        const bool denied = permissions.microphone == MicrophoneAccess::denied;
        return PermissionCard{permissions.microphone == MicrophoneAccess::granted, "마이크를 허용했어요",
                              !denied ? "허용하기를 누르고, 뜨는 창에서 「허용」을 골라 주세요"
                              : mac
                                  ? "전에 허용하지 않았어요. 시스템 설정에서 Wordlark를 켜 주세요"
                                  : "전에 허용하지 않았어요. 데스크톱 설정에서 Wordlark의 마이크를 켜 주세요",
                              denied ? "설정에서 허용하기" : "허용하기"};
    }
    case OnboardingStep::hotkey:
        if (permissions.hotkeyAllowed) {
            // Allowed, and yet the key may never arrive: the card offers another key instead of a button.
            return PermissionCard{
                permissions.keySeen, DictationKey::asTitle(permissions.key) + "를 알아챌 수 있어요",
                "말하기 키를 한 번 눌러 보세요. 알아채지 못하면 아래에서 다른 키를 골라 주세요",
                std::nullopt};
        }
        return PermissionCard{false, DictationKey::asTitle(permissions.key) + "를 알아챌 수 있어요",
                              mac ? "시스템 설정의 「입력 모니터링」에서 Wordlark를 켜 주세요"
                                  : "키보드를 읽으려면 input 그룹에 들어가야 해요. 방법을 보여 드려요",
                              "허용하러 가기"};
    case OnboardingStep::fnKey:
        return PermissionCard{permissions.fnKeyFree, "fn 키가 비어 있어요",
                              mac ? "키보드 설정에서 「🌐 키를 누르면」을 「아무것도 안 함」으로 바꿔 주세요"
                                  : "키보드 설정에서 fn 키에 맡긴 다른 일을 없애 주세요",
                              "키보드 설정 열기"};
    case OnboardingStep::autoPaste:
        return PermissionCard{permissions.autoPaste && permissions.pasteAllowed,
                              "말을 끝내면 커서 자리에 바로 써 넣어요",
                              autoPasteInstruction(permissions.autoPaste, system),
                              permissions.autoPaste ? "허용하러 가기" : "켜기"};
    case OnboardingStep::summaryMethod:
    case OnboardingStep::tryIt:
        return std::nullopt;
    }
    return std::nullopt;
}

std::string_view statusLabel(bool done) {
    return done ? "끝남" : "아직";
}

MicrophoneAction microphoneAction(MicrophoneAccess access) {
    switch (access) {
    case MicrophoneAccess::granted:
        return MicrophoneAction::none;
    case MicrophoneAccess::denied:
        return MicrophoneAction::openSettings;
    case MicrophoneAccess::undetermined:
        return MicrophoneAction::request;
    }
    return MicrophoneAction::none;
}

TryPrompt tryPrompt(RecordingPhase phase, std::string_view elapsed, bool hasResult,
                    const SpeechModelTexts::Status& speech, std::string_view key) {
    const std::string press = DictationKey::asObject(key);
    switch (phase) {
    case RecordingPhase::recording:
        return {
            "듣고 있어요 · " + std::string(elapsed), "말을 끝내면 " + press + " 다시 누르세요", false, {}};
    case RecordingPhase::finishing:
        return {"다듬고 있어요…", "곧 여기에 보여 드려요", false, {}};
    case RecordingPhase::idle:
    case RecordingPhase::starting:
        break;
    }
    switch (speech.state) {
    case SpeechModelTexts::State::ready:
        break;
    case SpeechModelTexts::State::downloading:
        return {SpeechModelTexts::downloadingLine(speech.percent),
                "다 받으면 " + press + " 눌러 한마디 해 보세요",
                true,
                {}};
    case SpeechModelTexts::State::missing:
        if (!speech.failure.empty()) {
            return {"받아쓰기 모델을 받지 못했어요", speech.failure, false,
                    SpeechModelTexts::downloadTitle(true)};
        }
        return {"받아쓰기 모델이 아직 없어요", "받아 두어야 말을 글로 바꿀 수 있어요. 한 번만 받으면 돼요",
                false, SpeechModelTexts::downloadTitle(false)};
    }
    return {hasResult ? "다시 해 봐도 돼요" : press + " 눌러 한마디 해 보세요",
            "예: 「내일 오전에 회의 자료 정리해 줘」",
            false,
            {}};
}

std::string resultNote(std::string_view key) {
    return "클립보드에도 넣어 두었어요. 이제 어디서든 " + DictationKey::asMeans(key) + " 말하면 돼요";
}

std::string_view resultLabel(bool summarized) {
    return summarized ? "다듬은 글" : "받아쓴 글";
}

std::string_view tagText(MethodTag tag) {
    switch (tag) {
    case MethodTag::soon:
        return "곧 나와요";
    case MethodTag::found:
        return "찾음";
    case MethodTag::experiment:
        return "실험";
    }
    return {};
}

namespace {

std::string_view agentName(SummaryProvider provider) {
    return provider == SummaryProvider::claude ? "Claude Code" : "Codex";
}

// The found agents' names in provider order, joined by ", ".
std::string agentNames(const std::set<SummaryProvider>& found) {
    std::string names;
    for (const SummaryProvider provider : found) {
        if (!names.empty()) {
            names += ", ";
        }
        names += agentName(provider);
    }
    return names;
}

} // namespace

std::vector<MethodCard> methodCards(const std::set<SummaryProvider>& found, OperatingSystem system) {
    const bool anyFound = !found.empty();
    const bool mac = system == OperatingSystem::macOS;
    return {
        {SummaryMethod::signUp,
         "가입하고 바로 쓰기",
         {MethodTag::soon},
         "무료 2만 자, 키나 구독이 필요 없어요",
         false},
        {SummaryMethod::apiKey, "내 API 키 넣기", {}, "Claude나 ChatGPT 키. 쓴 만큼만 내요", true},
        {SummaryMethod::subscription,
         mac ? "이 맥의 Claude Code·Codex 쓰기" : "이 컴퓨터의 Claude Code·Codex 쓰기",
         anyFound ? std::vector{MethodTag::found, MethodTag::experiment} : std::vector{MethodTag::experiment},
         anyFound ? "이미 로그인한 구독으로 다듬어요 (찾은 것: " + agentNames(found) + ")"
                  : std::string(mac ? "이 맥에서 Claude Code나 Codex를 찾지 못했어요"
                                    : "이 컴퓨터에서 Claude Code나 Codex를 찾지 못했어요"),
         anyFound},
        {SummaryMethod::off, "다듬지 않기", {}, "말한 그대로 넣어요", true},
    };
}

ModelRow modelRow(SummaryMethod method, const std::set<SummaryProvider>& keyed,
                  const std::set<SummaryProvider>& found) {
    ModelRow row{models(method, keyed, found), std::nullopt};
    if (row.models.empty() && method == SummaryMethod::apiKey) {
        row.note = "키를 넣으면 그 회사의 모델을 고를 수 있어요";
    }
    return row;
}

std::string modelEntry(SummaryModel model) {
    return std::string(name(provider(model))) + " · " + std::string(name(model));
}

bool canSaveKey(std::string_view draft) {
    return draft.find_first_not_of(" \t") != std::string_view::npos;
}

std::string_view keyPlaceholder(SummaryProvider provider) {
    return provider == SummaryProvider::claude ? "sk-ant-…" : "sk-proj-…";
}

} // namespace wordlark::OnboardingTexts
