#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace wordlark {

// The two kinds of keyboard event watched: a modifier went down or up, or a key went down.
enum class KeyEventKind { modifierChanged, keyPressed };

enum class HotkeyEvent { fnDown, fnUp, otherKey };

// Virtual key codes that count as the fn key: fn itself and the globe key of newer keyboards.
inline constexpr std::array<std::uint16_t, 2> fnKeyCodes{63, 179};

// None for a key-down report of the fn key itself, which must neither arm nor disarm the gesture.
std::optional<HotkeyEvent> hotkeyEvent(KeyEventKind kind, std::uint16_t keyCode, bool fn);

// Recognises a clean fn press: fn went down and came up with no other key or modifier in between.
struct HotkeyGesture {
    bool armed = false;

    // True when this event completes a press.
    bool handle(HotkeyEvent event);
};

enum class HotkeyAccess { granted, denied };

} // namespace wordlark
