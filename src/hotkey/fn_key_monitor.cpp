/*
 * Turns key events into calls of `onPress_`. start() hands handle() to the event source, which
 * classifies each key event and feeds it to the gesture; the gesture decides when a press counts.
 * While a new key is being chosen, `listening_` keeps events away from the gesture.
 */
#include "hotkey/fn_key_monitor.h"

#include <utility>

namespace wordlark {

FnKeyMonitor::FnKeyMonitor(KeyEvents& events, Log& log, std::function<void()> onPress)
    : events_(events), logger_(log, "hotkey"), onPress_(std::move(onPress)) {}

FnKeyMonitor::~FnKeyMonitor() {
    // The handler given to `events_` holds `this`, so watching must end before the object does.
    if (started_) {
        events_.stop();
    }
}

HotkeyAccess FnKeyMonitor::start() {
    // Repeated calls do nothing once watching has begun, so `onStarted` runs once; after a denial
    // start() can be tried again.
    if (started_) {
        return HotkeyAccess::granted;
    }
    started_ = events_.start([this](const KeyEvent& event) { handle(event); });
    if (!started_) {
        return HotkeyAccess::denied;
    }
    if (onStarted) {
        onStarted();
    }
    return HotkeyAccess::granted;
}

bool FnKeyMonitor::setKey(const std::string& key) {
    if (!events_.setFnKey(key)) {
        return false;
    }
    // A gesture begun with the old key must not be finished by the new one. If the key is not
    // accepted, the state stays as it was.
    gesture_ = HotkeyGesture{};
    keySeen_ = false;
    return true;
}

bool FnKeyMonitor::listenForKey(std::function<void(const std::string& key)> onKey) {
    if (!started_) {
        return false;
    }
    listening_ = true;
    events_.listenForKey([this, onKey = std::move(onKey)](const std::string& key) {
        // Cleared before the callback, so that `onKey` can start listening again without having
        // the flag reset afterwards.
        listening_ = false;
        onKey(key);
    });
    return true;
}

void FnKeyMonitor::stopListeningForKey() {
    listening_ = false;
    events_.listenForKey(nullptr);
}

void FnKeyMonitor::handle(const KeyEvent& event) {
    switch (event.type) {
    case KeyEventType::keyDown:
    case KeyEventType::flagsChanged: {
        const KeyEventKind kind =
            event.type == KeyEventType::keyDown ? KeyEventKind::keyPressed : KeyEventKind::modifierChanged;
        const auto classified = hotkeyEvent(kind, event.keyCode, event.fn);
        if (classified == HotkeyEvent::fnDown) {
            // Recorded even while a key is being chosen, since it shows only that the key's events
            // arrive.
            keySeen_ = true;
            if (onKeySeen) {
                onKeySeen();
            }
        }
        // The key pressed while choosing a key is an answer, not a dictation.
        if (classified && !listening_ && gesture_.handle(*classified)) {
            onPress_();
        }
        break;
    }
    case KeyEventType::eventsLost:
        // Watching goes on by itself; the gesture keeps its state.
        logger_.standard("키 감시가 꺼져서 다시 켠다");
        break;
    }
}

} // namespace wordlark
