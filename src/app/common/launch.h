#pragma once

#include "app/dictation/dictation_outcome.h"
#include "history/history_entry.h"
#include "history/uuid.h"
#include "recording/recording_rules.h"

#include <chrono>

namespace wordlark::Launch {

// What the program does once it has started.
struct Decision {
    // The onboarding counts as finished from now on (stored "onboardingFinished").
    bool markOnboardingFinished = false;
    LaunchWindow window = LaunchWindow::none;

    bool operator==(const Decision&) const = default;
};

// The window to open at launch. A user of a version without onboarding (everything ready and a polishing
// setting stored) counts as onboarded; a launch at login opens nothing.
Decision decide(bool launchedAtLogin, bool onboardingFinished, int readyCount,
                bool hasStoredPolishingSettings);

// The history entry of a finished dictation: a fresh id, the time now, its length, the corrected transcript,
// and the polished text with its model's display name and the text as heard when they exist.
HistoryEntry historyEntry(const Heard& heard, Uuid id, std::chrono::system_clock::time_point now);

} // namespace wordlark::Launch
