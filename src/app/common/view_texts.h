/*
 * Declares the table of fixed screen texts and the one function that fills it for a given
 * operating system. A screen takes the whole table by value and reads the fields it needs. The
 * fields are views and own nothing, which works because they are filled from string literals that
 * last as long as the program; a text assembled at run time could not be stored here without an
 * owner elsewhere.
 */
#pragma once

#include "platform/operating_system.h"

#include <string_view>

namespace wordlark::ViewTexts {

// The fixed words of the screens, each kept once. The few that name the system's own places differ by
// system; everything the screens derive from state lives with the feature's other texts.
struct Labels {
    // Shared by several screens
    std::string_view cancel;
    std::string_view remove;
    std::string_view saveKey;
    std::string_view microphoneChoice;
    std::string_view levelName;
    std::string_view downloadName;
    // The sidebar's sections
    std::string_view homeSection;
    std::string_view historySection;
    std::string_view vocabularySection;
    std::string_view settingsSection;
    // Home
    std::string_view recentTitle;
    std::string_view showAll;
    std::string_view noRecent;
    // History
    std::string_view historySubtitle;
    std::string_view clearAll;
    std::string_view search;
    std::string_view showHeard;
    std::string_view removeEntryQuestion;
    std::string_view clearAllQuestion;
    std::string_view removedForGood;
    // Vocabulary
    std::string_view vocabularySubtitle;
    std::string_view termPlaceholder;
    // The example inside this text teaches the input format, several misheard forms separated by
    // commas, so it has to agree with how that input is split.
    std::string_view heardAsPlaceholder;
    std::string_view addTerm;
    std::string_view restoreDefaults;
    // Settings
    std::string_view readySection;
    std::string_view microphoneTitle;
    std::string_view microphoneDetail;
    // Outside macOS this and the detail speak of a talk key instead of fn.
    std::string_view fnDetectionTitle;
    std::string_view fnDetectionDetail;
    std::string_view fnKeyTitle;
    std::string_view fnKeyDetail;
    std::string_view speechSection;
    std::string_view speechModelTitle;
    std::string_view speechModelDetail;
    std::string_view polishSection;
    std::string_view summaryModelTitle;
    std::string_view summaryModelDetail;
    std::string_view billingTitle;
    std::string_view otherSection;
    std::string_view terminalTitle;
    std::string_view terminalDetail;
    std::string_view pasteTitle;
    std::string_view allowPaste;
    std::string_view submitAppsNote;
    std::string_view removeSubmitApp;
    std::string_view addSubmitApp;
    std::string_view chooserTitle;
    std::string_view chooserEmpty;
    std::string_view choose;
    std::string_view loginTitle;
    std::string_view onboardingTitle;
    std::string_view onboardingDetail;
    std::string_view showOnboarding;
    // Onboarding
    std::string_view back;
    std::string_view keySaved;
    // Names the keychain on macOS and the keyring elsewhere, as `keyStorage` does.
    std::string_view keySaveFailed;
    std::string_view keyStorage;
    std::string_view tryNote;
};

// Cheap to call: it copies views, not characters.
Labels labels(OperatingSystem system);

} // namespace wordlark::ViewTexts
