#pragma once

#include "app/setup/speech_model_texts.h"
#include "hotkey/dictation_key.h"
#include "onboarding/onboarding.h"
#include "onboarding/onboarding_step.h"
#include "platform/audio_device.h"
#include "platform/operating_system.h"
#include "recording/recording_rules.h"
#include "summary/summary_types.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::OnboardingTexts {

// The symbol, title and subtitle above a step's content.
struct StepHeader {
    std::string_view symbol;
    std::string title;
    std::string subtitle;

    bool operator==(const StepHeader&) const = default;
};

// `key` is the dictation key, which the keyboard and try-it steps name.
StepHeader header(OnboardingStep step, OperatingSystem system,
                  std::string_view key = DictationKey::defaultKey);

// The footer of a step: whether it has "이전", and the continue button's title, whether it only skips the
// step (a plain button) and whether it is enabled.
struct Footer {
    bool canGoBack = false;
    bool continueSkips = false;
    std::string_view continueTitle;
    bool canContinue = false;

    bool operator==(const Footer&) const = default;
};

Footer footer(OnboardingStep step, const Onboarding::DoneSteps& done);

// How many steps there are (one dot each).
int stepCount();

// The step dots as one accessible element: "6단계 가운데 4단계" on the fourth of six steps.
std::string dotsLabel(OnboardingStep current);

// What the four permission cards read from the setup model.
struct Permissions {
    MicrophoneAccess microphone = MicrophoneAccess::undetermined;
    bool hotkeyAllowed = false;
    bool fnKeyFree = false;
    bool autoPaste = false;
    bool pasteAllowed = false;
    // The dictation key, and whether it went down since the program started.
    std::string_view key = DictationKey::defaultKey;
    bool keySeen = true;
};

// A permission card: the label shown once its goal is met, the instruction shown until then, and the title
// of its button (none when the card has no button while not done).
struct PermissionCard {
    bool done = false;
    std::string doneLabel;
    std::string_view instruction;
    std::optional<std::string_view> actionTitle;

    bool operator==(const PermissionCard&) const = default;
};

// The card of the microphone, hotkey, fnKey and autoPaste steps; none for the other two.
std::optional<PermissionCard> permissionCard(OnboardingStep step, const Permissions& permissions,
                                             OperatingSystem system);

// The accessibility label of a card's status symbol: "끝남" or "아직".
std::string_view statusLabel(bool done);

// What the microphone card's button does: a first request shows the system's prompt; once denied, only the
// settings can change the answer.
enum class MicrophoneAction { none, openSettings, request };

MicrophoneAction microphoneAction(MicrophoneAccess access);

// The try-it prompt card's title and hint, and what it shows of the speech model while there is none.
struct TryPrompt {
    std::string title;
    std::string hint;
    // The bar of the speech model's download.
    bool showsProgress = false;
    // The title of the button that downloads the speech model; empty when the card has none.
    std::string_view actionTitle;

    bool operator==(const TryPrompt&) const = default;
};

// `elapsed` is the running recording's elapsed-time text; `hasResult` whether a result is shown below.
// Between dictations, a speech model that is missing or on its way takes the prompt's place.
TryPrompt tryPrompt(RecordingPhase phase, std::string_view elapsed, bool hasResult,
                    const SpeechModelTexts::Status& speech, std::string_view key = DictationKey::defaultKey);

// The note under a tried text: it is on the clipboard, and `key` dictates anywhere.
std::string resultNote(std::string_view key = DictationKey::defaultKey);

// The label over a tried text: "다듬은 글" when polished, "받아쓴 글" otherwise.
std::string_view resultLabel(bool summarized);

enum class MethodTag { soon, found, experiment };

std::string_view tagText(MethodTag tag);

// One card of the polishing-method step.
struct MethodCard {
    SummaryMethod method = SummaryMethod::signUp;
    std::string_view title;
    std::vector<MethodTag> tags;
    std::string detail;
    bool enabled = false;

    bool operator==(const MethodCard&) const = default;
};

// The four cards in method order; `found` are the providers whose command-line agent is installed.
std::vector<MethodCard> methodCards(const std::set<SummaryProvider>& found, OperatingSystem system);

// The models a picked method offers, and the note shown instead when it offers none (only apiKey has one).
struct ModelRow {
    std::vector<SummaryModel> models;
    std::optional<std::string_view> note;

    bool operator==(const ModelRow&) const = default;
};

ModelRow modelRow(SummaryMethod method, const std::set<SummaryProvider>& keyed,
                  const std::set<SummaryProvider>& found);

// A model as the picker lists it: "Claude · Sonnet 5.5".
std::string modelEntry(SummaryModel model);

// "넣기" is enabled once the draft holds more than spaces and tabs.
bool canSaveKey(std::string_view draft);

// The key field's placeholder: the vendor's key prefix and an ellipsis.
std::string_view keyPlaceholder(SummaryProvider provider);

} // namespace wordlark::OnboardingTexts
