#pragma once

#include "platform/settings_store.h"
#include "summary/summary_types.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wordlark {

// The user's settings, each under its key with its own default: nothing is registered, so a missing value
// and a value of the wrong type or an unknown text read as the default. Every setter writes at once.
class UserSettings {
public:
    explicit UserSettings(SettingsStore& store) : store_(&store) {}

    // "onboardingFinished": only a stored Boolean true.
    bool onboardingFinished() const;
    void setOnboardingFinished(bool finished);

    // "autoPaste": only a stored Boolean true.
    bool autoPaste() const;
    void setAutoPaste(bool on);

    // "terminalPaste": on unless a Boolean false is stored.
    bool terminalPaste() const;
    void setTerminalPaste(bool on);

    // "submitApps": the stored list of texts, even an empty one; the default applications when no list of
    // texts is stored. Written as a list sorted ascending.
    std::vector<std::string> submitApps() const;
    void setSubmitApps(const std::set<std::string>& apps);

    // "summaryOn", "summaryModel", "summaryBilling", with the defaults of SummarySettings.
    bool summaryOn() const;
    void setSummaryOn(bool on);
    SummaryModel summaryModel() const;
    void setSummaryModel(SummaryModel model);
    SummaryBilling summaryBilling() const;
    void setSummaryBilling(SummaryBilling billing);
    SummarySettings summarySettings() const;

    // "audioInputID": the chosen device's id; none (the key removed) for the system's choice.
    std::optional<std::string> audioInputID() const;
    void setAudioInputID(const std::optional<std::string>& id);

    // "hotkeyKey": the evdev name of the key that plays the fn key; "KEY_FN" unless a text is stored.
    std::string hotkeyKey() const;
    void setHotkeyKey(const std::string& key);

    // "speechModel": the catalogue name of the chosen speech model; the default model's unless a text is
    // stored.
    std::string speechModel() const;
    void setSpeechModel(const std::string& name);

    // "speechModelKeepMinutes": how long the loaded model stays in memory after the last dictation; 10
    // unless a whole number from 0 to 1440 is stored.
    int speechModelKeepMinutes() const;

    // "whisperCommand": the user's own whisper-cli, run instead of the built-in recogniser; none unless an
    // absolute path is stored.
    std::optional<std::string> whisperCommand() const;

private:
    SettingsStore* store_;
};

// Whether any polishing setting was ever stored ("summaryModel", "summaryBilling" or "summaryOn"), whatever
// its value: a user of a version without onboarding has chosen them.
bool hasStoredPolishingSettings(const SettingsStore& store);

} // namespace wordlark
