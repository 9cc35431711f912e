#pragma once

#include "app/dictation/dictation_outcome.h"
#include "recording/recording_rules.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// A text for one menu line: at most 40 user-perceived characters, a longer text cut to its first 40 and "…".
// Line breaks stay.
std::string menuPreview(std::string_view text);

// The tray icon: which image it shows and what it says to assistive technology (and in its tooltip).
namespace MenuBarLabel {

inline constexpr std::string_view appIcon = "MenuBarIcon";
inline constexpr std::string_view permissionIcon = "mic.slash";

struct Label {
    std::string_view icon;
    std::string_view accessibilityLabel;
    bool operator==(const Label&) const = default;
};

Label label(RecordingPhase phase, bool needsPermission);

} // namespace MenuBarLabel

// The tray menu, top to bottom, as a function of what the dictation publishes.
namespace MenuContent {

// What an item does; the tray carries it out.
enum class Action {
    openHome,
    openHistory,
    allowMicrophone,
    allowHotkey,
    retryHotkey,
    copySummary,
    copyTranscript,
    playRecording,
    openVocabulary,
    openSettings,
    checkForUpdates,
    quit,
};

// The action's name, as the menu item's object name.
std::string_view actionName(Action action);
// The action of that name; none for a name no action has.
std::optional<Action> actionNamed(std::string_view name);

inline constexpr std::string_view quitShortcut = "Ctrl+Q";

// The main window's button that opens the menu while no tray icon shows it: its name, and the hint that says
// why it is there.
inline constexpr std::string_view windowButtonTitle = "메뉴";
inline constexpr std::string_view windowButtonHint = "패널에 아이콘을 둘 곳이 없어 메뉴를 여기에 뒀어요";

struct Entry {
    enum class Kind { line, item, separator };

    Kind kind = Kind::separator;
    std::string text;
    // Items only.
    std::optional<Action> action;
    // In the portable form of key sequences ("Ctrl+Q": Control on Linux, Command on macOS); empty for none.
    std::string shortcut;
    // Lines are shown disabled, items enabled.
    bool enabled = false;

    static Entry line(std::string text);
    static Entry item(std::string text, Action action, std::string shortcut = {});
    static Entry separator();

    bool operator==(const Entry&) const = default;
};

// The part of the recording model's state the menu shows.
struct State {
    RecordingPhase phase = RecordingPhase::idle;
    std::optional<Problem> problem;
    std::optional<std::string> lastSummary;
    std::optional<std::string> lastTranscript;
    bool hasLastRecording = false;
    // The system the lines are worded for.
    OperatingSystem system = thisSystem;
};

std::vector<Entry> entries(const State& state);

} // namespace MenuContent

} // namespace wordlark
