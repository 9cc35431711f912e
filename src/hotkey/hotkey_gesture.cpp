/*
 * Reduces raw key events to three gesture events and feeds them to a one-flag state machine that
 * fn down arms and fn up or another key disarms.
 */
#include "hotkey/hotkey_gesture.h"

#include <algorithm>

namespace wordlark {

std::optional<HotkeyEvent> hotkeyEvent(KeyEventKind kind, std::uint16_t keyCode, bool fn) {
    if (std::ranges::find(fnKeyCodes, keyCode) == fnKeyCodes.end()) {
        return HotkeyEvent::otherKey;
    }
    if (kind == KeyEventKind::keyPressed) {
        return std::nullopt;
    }
    return fn ? HotkeyEvent::fnDown : HotkeyEvent::fnUp;
}

bool HotkeyGesture::handle(HotkeyEvent event) {
    switch (event) {
    case HotkeyEvent::fnDown:
        armed = true;
        return false;
    case HotkeyEvent::fnUp: {
        // Read before the reset: after another key, or on a second fn up, it is false and no press
        // is reported.
        const bool pressed = armed;
        armed = false;
        return pressed;
    }
    case HotkeyEvent::otherKey:
        armed = false;
        return false;
    }
    return false;
}

} // namespace wordlark
