#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::SubmitRule {

// Applications that get Enter after a paste when the user has stored no list of their own.
inline constexpr std::array<std::string_view, 3> defaultApps = {
    "com.anthropic.claudefordesktop",
    "com.openai.chat",
    "com.openai.codex",
};

// Accessibility roles of a focused element that does not take text: Enter there would press or toggle it.
inline constexpr std::array<std::string_view, 11> nonTextRoles = {
    "AXButton", "AXCheckBox",    "AXRadioButton", "AXMenuItem", "AXMenuButton",         "AXLink",
    "AXImage",  "AXPopUpButton", "AXSlider",      "AXTabGroup", "AXDisclosureTriangle",
};

// Whether Enter follows a paste: only for the polished text, in a listed application, and not when the
// focus is known to be on something other than a text target (an unreadable role does not stop it).
bool shouldSubmit(bool pasted, bool submit, const std::optional<std::string>& bundleIdentifier,
                  const std::vector<std::string>& apps, const std::optional<std::string>& role);

} // namespace wordlark::SubmitRule
