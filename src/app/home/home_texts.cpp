/*
 * Turns recording phase, readiness, speech model status and summary settings into the wording and
 * values the home shows. The functions keep no state: each result depends on its arguments and on
 * the summary, speech and key helpers it calls. The results of isReady and willPolish are meant to
 * be passed back in as plain flags to sidebarFooter, heroSubtitle and modelLine, so a caller
 * computes them first.
 */
#include "app/home/home_texts.h"

#include "summary/summary_plan.h"

#include <chrono>

namespace wordlark::HomeTexts {

bool isReady(int readyCount, const std::optional<Problem>& problem) {
    // An empty `problem` differs from both values, so with a count of 3 it gives true; with
    // microphoneAccess the answer is false even at 3.
    return readyCount == 3 && problem != Problem::hotkeyAccess && problem != Problem::microphoneAccess;
}

Footer sidebarFooter(bool isReady, RecordingPhase phase) {
    // Unreadiness is tested before the phase, so the yellow line shows even during a recording.
    if (!isReady) {
        return {FooterDot::yellow, "준비가 덜 됐어요"};
    }
    switch (phase) {
    case RecordingPhase::recording:
        return {FooterDot::orange, "듣는 중"};
    case RecordingPhase::finishing:
        return {FooterDot::orange, "다듬는 중"};
    case RecordingPhase::idle:
    // The starting phase reads like idle here and in the hero texts; the wording changes only once
    // recording begins.
    case RecordingPhase::starting:
        break;
    }
    return {FooterDot::green, "준비됨"};
}

bool willPolish(SummaryModel model, SummaryBilling billing, const std::set<SummaryProvider>& savedKeys) {
    // Only the key of the chosen model's own provider counts; a key saved for the other provider
    // leaves the state missing.
    const APIKeyState keyState =
        savedKeys.contains(provider(model)) ? APIKeyState::present : APIKeyState::missing;
    // Without a remembered credit shortage the plan does not look at the time.
    return SummaryPlan::firstRoute(billing, keyState, std::nullopt, std::chrono::system_clock::time_point{})
        .has_value();
}

std::string heroTitle(RecordingPhase phase, std::string_view elapsed) {
    switch (phase) {
    case RecordingPhase::recording:
        return "듣고 있어요 · " + std::string(elapsed);
    case RecordingPhase::finishing:
        return "다듬고 있어요…";
    case RecordingPhase::idle:
    case RecordingPhase::starting:
        break;
    }
    return "누르고 말하세요";
}

std::string heroSubtitle(RecordingPhase phase, bool summaryOn, bool willPolish, std::string_view key) {
    switch (phase) {
    case RecordingPhase::recording:
        return DictationKey::asObject(key) + " 다시 누르면 끝나요";
    case RecordingPhase::finishing:
        return "곧 화면 위에 보여 드려요";
    case RecordingPhase::idle:
    case RecordingPhase::starting:
        break;
    }
    // Both flags are needed to promise polishing: with summaryOn true but willPolish false, the
    // text promises plain transcription.
    return summaryOn && willPolish ? "다시 누르면 다듬어서 클립보드에 넣어요"
                                   : "다시 누르면 받아써서 클립보드에 넣어요";
}

std::vector<float> heroLevels(RecordingPhase phase, const std::vector<float>& levels) {
    if (phase == RecordingPhase::recording) {
        return levels;
    }
    // The resting shape has nine bars, while live levels are passed on with whatever length they
    // have.
    return {0.25f, 0.55f, 0.9f, 0.5f, 0.75f, 0.35f, 0.6f, 0.3f, 0.45f};
}

std::optional<Callout> callout(int readyCount, const SpeechModelTexts::Status& speech,
                               const std::optional<Problem>& problem, OperatingSystem system) {
    // The first matching case wins, so a count of 2 hides both a model download and a dictation
    // problem.
    if (readyCount < 3) {
        return Callout{"아직 준비가 덜 됐어요. 마이크와 fn 키를 맞춰야 말할 수 있어요.", "설정으로 가기"};
    }
    switch (speech.state) {
    case SpeechModelTexts::State::ready:
        break;
    case SpeechModelTexts::State::downloading:
        return Callout{SpeechModelTexts::downloadingLine(speech.percent) + ". 다 받으면 바로 말할 수 있어요.",
                       "설정 보기"};
    case SpeechModelTexts::State::missing:
        // A recorded failure selects the retry wording; an empty one means the model is simply
        // absent.
        return Callout{speech.failure.empty()
                           ? "받아쓰기 모델이 아직 없어요. 받아 두어야 말을 글로 바꿀 수 있어요."
                           : "받아쓰기 모델을 받지 못했어요. 설정에서 다시 받아 주세요.",
                       "설정으로 가기"};
    }
    // The speech state is ready by this point, so these two problems no longer hold and produce no
    // callout.
    if (!problem || *problem == Problem::speechModelMissing || *problem == Problem::speechModelDownloading) {
        return std::nullopt;
    }
    Callout shown{std::string(message(*problem, system)), std::nullopt};
    // Only the two access problems get an action; others show their message with actionTitle left
    // empty.
    if (*problem == Problem::hotkeyAccess || *problem == Problem::microphoneAccess) {
        shown.actionTitle = "설정 보기";
    }
    return shown;
}

std::string modelLine(bool summaryOn, SummaryModel model, bool willPolish) {
    if (!summaryOn) {
        return "말한 그대로";
    }
    if (willPolish) {
        return std::string(name(provider(model))) + " · " + std::string(name(model));
    }
    return "말한 그대로 · " + std::string(keyLabel(provider(model))) + "가 없어요";
}

ModelMenu modelMenu(bool summaryOn, SummaryModel current) {
    ModelMenu menu;
    for (const SummaryProvider each : {SummaryProvider::claude, SummaryProvider::chatGPT}) {
        ModelMenuSection section{std::string(name(each)), {}};
        for (const SummaryModel model : models(each)) {
            // An item is checked only while polishing is on, and offChecked below is the opposite
            // case, so a model and the off item are never checked together.
            section.items.push_back({model, std::string(name(model)), summaryOn && model == current});
        }
        menu.sections.push_back(std::move(section));
    }
    menu.offChecked = !summaryOn;
    return menu;
}

} // namespace wordlark::HomeTexts
