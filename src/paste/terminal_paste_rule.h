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

// Bundle identifiers of the terminals, compared exactly (case-sensitive).
inline constexpr std::array<std::string_view, 3> terminals = {
    "com.mitchellh.ghostty",
    "com.apple.Terminal",
    "com.googlecode.iterm2",
};

// None when terminal delivery is off or the frontmost application is not a known terminal.
std::optional<TerminalPasteRule> rule(bool enabled, const std::optional<std::string>& bundleIdentifier,
                                      bool submit);

} // namespace TerminalPasteRules

} // namespace wordlark
