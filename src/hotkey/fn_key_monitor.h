#pragma once

#include "hotkey/hotkey_gesture.h"
#include "platform/key_events.h"
#include "platform/log.h"

#include <functional>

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

private:
    void handle(const KeyEvent& event);

    KeyEvents& events_;
    Logger logger_;
    std::function<void()> onPress_;
    HotkeyGesture gesture_;
    bool started_ = false;
};

} // namespace wordlark
