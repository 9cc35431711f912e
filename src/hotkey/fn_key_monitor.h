#pragma once

#include "hotkey/hotkey_gesture.h"
#include "platform/key_events.h"
#include "platform/log.h"

#include <functional>
#include <string>

namespace wordlark {

// Calls `onPress` on the main thread for each clean fn press (fn down and up with nothing in between). Only
// watches: every key keeps doing what it does. Main thread only; one per program.
class FnKeyMonitor {
public:
    FnKeyMonitor(KeyEvents& events, Log& log, std::function<void()> onPress);
    // Stops watching, so the key-event source never calls into a monitor that is gone.
    ~FnKeyMonitor();
    FnKeyMonitor(const FnKeyMonitor&) = delete;
    FnKeyMonitor& operator=(const FnKeyMonitor&) = delete;

    // Denied when the keyboard cannot be watched (a missing permission); calling it again later retries.
    // Once granted, further calls change nothing.
    HotkeyAccess start();
    bool isWatching() const { return started_; }
    // Called when watching starts.
    std::function<void()> onStarted;

    // Makes the key of this name (the key-event source's own name for it) the one that dictates, from the
    // next event on; false, and nothing changed, for a name the source has no key for.
    bool setKey(const std::string& key);
    // Hands the name of the next key that goes down to `onKey`, once; until then no press dictates. False
    // when the keyboard is not watched.
    bool listenForKey(std::function<void(const std::string& key)> onKey);
    void stopListeningForKey();
    bool isListeningForKey() const { return listening_; }

    // Whether the dictation key went down since watching started or since the key changed; `onKeySeen`
    // is called each time it goes down.
    bool keySeen() const { return keySeen_; }
    std::function<void()> onKeySeen;

private:
    void handle(const KeyEvent& event);

    KeyEvents& events_;
    Logger logger_;
    std::function<void()> onPress_;
    HotkeyGesture gesture_;
    bool started_ = false;
    bool listening_ = false;
    bool keySeen_ = false;
};

} // namespace wordlark
