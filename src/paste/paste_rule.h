#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wordlark {

// The ordinary paste decision when the text does not go to a terminal.
enum class PasteRule { paste, copyOnly, needsPermission };

// The rule that yields a PasteRule; a C++ enum cannot also hold it, so it lives beside it.
namespace PasteRules {

struct FrontmostApp {
    // None where the desktop names no processes (the foreign-toplevel list of Wayland compositors).
    std::optional<std::int32_t> processIdentifier;
    std::optional<std::string> bundleIdentifier;
};

struct Inputs {
    // The frontmost application when recording started, when it was known.
    std::optional<FrontmostApp> startedInApp;
    // Absent when no application is in front.
    std::optional<FrontmostApp> frontmost;
    // The text is on the clipboard and the clipboard has not changed since.
    bool copied = false;
    // This program's own bundle identifier.
    std::optional<std::string> ownIdentifier;
    // The "autoPaste" setting as read.
    bool autoPaste = false;
    // Whether this process may post key events to other applications.
    bool trusted = false;
};

// Pastes only into the application the user started speaking in (the same process; where the desktop names
// no processes, the same identifier), never into this program itself, and only when the text on the
// clipboard is still ours.
PasteRule rule(const Inputs& inputs);

} // namespace PasteRules

} // namespace wordlark
