#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace wordlark {

// How a text goes into the active tmux pane when a terminal is in front.
enum class TerminalPasteRule { pasteAndSubmit, pasteOnly };

// The rules that yield a TerminalPasteRule; a C++ enum cannot also hold them, so they live beside it.
namespace TerminalPasteRules {

// Identifiers of the terminals, compared exactly (case-sensitive): the macOS bundle identifiers, then what
// the frontmost-application port reports for the common Linux terminals (the GTK application id, else the
// WM_CLASS class).
inline constexpr std::array<std::string_view, 18> terminals = {
    "com.mitchellh.ghostty",
    "com.apple.Terminal",
    "com.googlecode.iterm2",
    "org.gnome.Terminal",
    "Gnome-terminal",
    "org.gnome.Console",
    "org.kde.konsole",
    "konsole",
    "Konsole",
    "kitty",
    "Alacritty",
    "foot",
    "footclient",
    "org.wezfurlong.wezterm",
    "com.gexperts.Tilix",
    "Tilix",
    "XTerm",
    "UXTerm",
};

// Whether the application is one of the terminals.
bool isTerminal(const std::optional<std::string>& identifier);

// None when terminal delivery is off or the frontmost application is not a known terminal.
std::optional<TerminalPasteRule> rule(bool enabled, const std::optional<std::string>& bundleIdentifier,
                                      bool submit);

} // namespace TerminalPasteRules

} // namespace wordlark
