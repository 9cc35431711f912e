#pragma once

#include "app/dictation/dictation_outcome.h"
#include "app/setup/speech_model_texts.h"
#include "hotkey/dictation_key.h"
#include "recording/recording_rules.h"
#include "summary/summary_types.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::HomeTexts {

// Dictation is possible: the three permissions are in place and no permission problem is showing.
bool isReady(int readyCount, const std::optional<Problem>& problem);

enum class FooterDot { yellow, orange, green };

// The line at the foot of the sidebar: a coloured dot and its caption.
struct Footer {
    FooterDot dot = FooterDot::green;
    std::string caption;

    bool operator==(const Footer&) const = default;
};

Footer sidebarFooter(bool isReady, RecordingPhase phase);

// Polishing can run with these settings; `savedKeys` are the providers whose API key is saved. Only
// creditOnly billing without the model's key cannot.
bool willPolish(SummaryModel model, SummaryBilling billing, const std::set<SummaryProvider>& savedKeys);

// The hero card's title; `elapsed` is the recording's elapsed-time text.
std::string heroTitle(RecordingPhase phase, std::string_view elapsed);
std::string heroSubtitle(RecordingPhase phase, bool summaryOn, bool willPolish,
                         std::string_view key = DictationKey::defaultKey);

// The wave's bars: the live levels while recording, a fixed resting shape otherwise.
std::vector<float> heroLevels(RecordingPhase phase, const std::vector<float>& levels);

// The warning above the recent dictations. With an action title, the action opens the settings.
struct Callout {
    std::string text;
    std::optional<std::string> actionTitle;

    bool operator==(const Callout&) const = default;
};

// Readiness first, then a speech model that is missing or on its way (a problem saying so is stale once a
// model is installed), then the dictation's problem.
std::optional<Callout> callout(int readyCount, const SpeechModelTexts::Status& speech,
                               const std::optional<Problem>& problem, OperatingSystem system);

// The label of the model line's menu.
std::string modelLine(bool summaryOn, SummaryModel model, bool willPolish);

// The model line's menu: a section per provider with a button per model, then the item that turns
// polishing off.
struct ModelMenuItem {
    SummaryModel model = SummaryModel::sonnet;
    std::string title;
    bool checked = false;

    bool operator==(const ModelMenuItem&) const = default;
};

struct ModelMenuSection {
    std::string title;
    std::vector<ModelMenuItem> items;

    bool operator==(const ModelMenuSection&) const = default;
};

struct ModelMenu {
    std::vector<ModelMenuSection> sections;
    bool offChecked = false;

    bool operator==(const ModelMenu&) const = default;
};

inline constexpr std::string_view polishOffTitle = "말한 그대로 (다듬지 않기)";

ModelMenu modelMenu(bool summaryOn, SummaryModel current);

} // namespace wordlark::HomeTexts
