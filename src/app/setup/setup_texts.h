#pragma once

#include "platform/applications.h"
#include "platform/audio_device.h"
#include "platform/operating_system.h"
#include "summary/summary_types.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::SetupTexts {

// Whether the settings show the row about freeing fn from the system's own action: only the Mac has such a
// setting, elsewhere it can never be missing.
bool showsFnKeyRow(OperatingSystem system);

// How many of the shown rows are met, from the setup model's count over all three.
int shownReadyCount(int readyCount, bool fnKeyFree, OperatingSystem system);

// The settings header's subtitle with how many of the things a dictation needs are in place, out of the
// rows the settings show.
std::string subtitle(int readyCount, OperatingSystem system);

// What sets a missing permission right.
enum class Fix { none, requestMicrophone, openMicrophoneSettings, allowFnKeyDetection, openKeyboardSettings };

// The end of a permission row: a quiet status text while the permission is in place (`fix` none), else the
// title of a button that runs `fix`.
struct Trailing {
    std::string text;
    Fix fix = Fix::none;

    bool operator==(const Trailing&) const = default;
};

Trailing microphoneTrailing(MicrophoneAccess access);
Trailing fnDetectionTrailing(bool hotkeyAllowed);
Trailing fnKeyTrailing(bool fnKeyFree);

// A key row's detail: the keychain failure when the last keychain operation of the provider failed, else
// where the key goes.
std::string keyDetail(SummaryProvider provider, bool failed, OperatingSystem system);
// The vendor's usual key prefix followed by "…".
std::string keyPlaceholder(SummaryProvider provider);
// The title of the confirmation before a key is removed.
std::string removeKeyQuestion(SummaryProvider provider);
inline constexpr std::string_view removeKeyMessage =
    "지운 키는 되살릴 수 없어요. 다시 쓰려면 키를 새로 넣어야 해요.";

// One item of the model picker, under the heading of its provider.
struct ModelChoice {
    SummaryModel model;
    std::string name;
    std::string group;

    bool operator==(const ModelChoice&) const = default;
};
std::vector<ModelChoice> modelChoices();

// What the chosen billing pays with for the chosen model.
std::string billingDescription(SummaryModel model, SummaryBilling billing, OperatingSystem system);

// Pasting at the cursor is on but the Accessibility permission is missing: the paste row says so and
// offers the way to the permission.
bool pasteNeedsAccessibility(bool autoPaste, bool pasteAllowed);
std::string pasteDetail(bool autoPaste, bool pasteAllowed, OperatingSystem system);

// The login row's detail; waiting for approval wins over a failed change.
std::string loginDetail(bool needsApproval, bool failed, OperatingSystem system);

// One line of the list of applications that get Enter after a paste.
struct SubmitAppLine {
    std::string identifier;
    std::string name;

    bool operator==(const SubmitAppLine&) const = default;
};

// The listed identifiers with the name of the installed application of that identifier, else the identifier
// itself; sorted by name in plain text order (then by identifier).
std::vector<SubmitAppLine> submitAppLines(const std::set<std::string>& identifiers,
                                          const std::vector<InstalledApplication>& installed);

// The applications an application chooser offers: those listed, one per identifier (the first), sorted by
// name in plain text order (then by identifier).
std::vector<InstalledApplication> chooserApplications(std::vector<InstalledApplication> installed);

} // namespace wordlark::SetupTexts
