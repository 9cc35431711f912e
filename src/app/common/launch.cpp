/*
 * Settles at startup whether onboarding is over and which window opens, and turns a finished
 * dictation into a history entry.
 */
#include "app/common/launch.h"

namespace wordlark::Launch {

Decision decide(bool launchedAtLogin, bool onboardingFinished, int readyCount,
                bool hasStoredPolishingSettings) {
    const bool ready = readyCount == 3;
    const bool finished = onboardingFinished || (ready && hasStoredPolishingSettings);
    return {finished, launchWindow(launchedAtLogin, ready, !finished)};
}

HistoryEntry historyEntry(const Heard& heard, Uuid id, std::chrono::system_clock::time_point now) {
    std::optional<std::string> modelName;
    // The model's name is kept only beside a polished text, so an entry without one names no
    // model.
    if (heard.summary && heard.model) {
        modelName = std::string(name(*heard.model));
    }
    return {std::move(id), now, heard.seconds, heard.transcript, heard.summary, modelName, heard.heard};
}

} // namespace wordlark::Launch
