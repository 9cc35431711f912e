#pragma once

#include <memory>
#include <optional>
#include <string>

namespace wordlark {

// The permission to act on other applications (synthetic key presses) and what they have focused.
class Accessibility {
public:
    virtual ~Accessibility() = default;
    virtual bool isTrusted() const = 0;
    // Shows the system's request for the permission, where there is one; returns at once.
    virtual void prompt() = 0;
    // The role of the focused element of the frontmost application, none when it cannot be read.
    virtual std::optional<std::string> focusedRole() const = 0;
};

// Trusted when the X display of $DISPLAY offers the XTest extension (synthetic input needs no grant
// there). There is nothing to prompt, and focused roles are not readable.
std::unique_ptr<Accessibility> makeSystemAccessibility();

} // namespace wordlark
