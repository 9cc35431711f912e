#pragma once

#include "platform/log.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace wordlark {

enum class KeyEventType {
    // A key other than a modifier went down.
    keyDown,
    // A modifier key (fn, Shift, Control, Option, Command, Caps Lock) went down or up.
    flagsChanged,
    // The system dropped events that were not read in time; watching goes on.
    eventsLost,
};

// One keyboard event in the terms of the mac keyboard: `keyCode` is a mac virtual key code, `fn` tells
// whether the fn key is held (for the fn key's own event: whether it went down).
struct KeyEvent {
    KeyEventType type = KeyEventType::keyDown;
    std::uint16_t keyCode = 0;
    bool fn = false;

    bool operator==(const KeyEvent&) const = default;
};

// Watches every keyboard of the session without consuming or changing its events.
class KeyEvents {
public:
    using Handler = std::function<void(const KeyEvent&)>;
    // The name of a key in this system's own terms (on Linux its evdev name, such as "KEY_RIGHTCTRL").
    using KeyHandler = std::function<void(const std::string& key)>;

    virtual ~KeyEvents() = default;
    // Calls `handler` on the main thread for each event. False, and nothing kept, when no keyboard can be
    // watched (the usual cause is a missing permission). Once started, further calls give true and keep the
    // first handler.
    virtual bool start(Handler handler) = 0;
    // Stops watching; the handler is not called again.
    virtual void stop() = 0;

    // Makes the key of this name play the fn key from the next event on, while watching or not. False, and
    // nothing changed, when this system has no key of that name.
    virtual bool setFnKey(const std::string& key) = 0;
    // Calls `handler` once, on the main thread, with the name of the next key that goes down on a watched
    // keyboard, whichever key it is (even one with no mac key code); the events themselves are reported as
    // always. A later call replaces a waiting handler; an empty one stops waiting.
    virtual void listenForKey(KeyHandler handler) = 0;
};

} // namespace wordlark
