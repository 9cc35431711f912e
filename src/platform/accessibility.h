#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace wordlark {

// Keys and modifier flags in the terms of the mac keyboard, as the delivery posts them.
namespace MacKey {
inline constexpr std::uint16_t v = 9;
inline constexpr std::uint16_t returnKey = 36;
} // namespace MacKey

namespace KeyFlags {
inline constexpr std::uint64_t none = 0;
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t option = 0x80000;
inline constexpr std::uint64_t command = 0x100000;
} // namespace KeyFlags

// The permission to act on other applications (synthetic key presses) and what they have focused.
class Accessibility {
public:
    virtual ~Accessibility() = default;
    virtual bool isTrusted() const = 0;
    // Shows the system's request for the permission, where there is one; returns at once.
    virtual void prompt() = 0;
    // The role of the focused element of the frontmost application, none when it cannot be read.
    virtual std::optional<std::string> focusedRole() const = 0;
    // Presses and releases `key` with exactly the modifiers of `flags` held, for whatever has the keyboard
    // focus; Command is this system's shortcut modifier. False when nothing was posted.
    virtual bool postKey(std::uint16_t key, std::uint64_t flags) = 0;
};

} // namespace wordlark
