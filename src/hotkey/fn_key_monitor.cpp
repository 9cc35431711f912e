#include "hotkey/fn_key_monitor.h"

#include <utility>

namespace wordlark {

FnKeyMonitor::FnKeyMonitor(KeyEvents& events, Log& log, std::function<void()> onPress)
    : events_(events), logger_(log, "hotkey"), onPress_(std::move(onPress)) {}

FnKeyMonitor::~FnKeyMonitor() {
    if (started_) {
        events_.stop();
    }
}

HotkeyAccess FnKeyMonitor::start() {
    if (started_) {
        return HotkeyAccess::granted;
    }
    started_ = events_.start([this](const KeyEvent& event) { handle(event); });
    return started_ ? HotkeyAccess::granted : HotkeyAccess::denied;
}

void FnKeyMonitor::handle(const KeyEvent& event) {
    switch (event.type) {
    case KeyEventType::keyDown:
    case KeyEventType::flagsChanged: {
        const KeyEventKind kind =
            event.type == KeyEventType::keyDown ? KeyEventKind::keyPressed : KeyEventKind::modifierChanged;
        const auto classified = hotkeyEvent(kind, event.keyCode, event.fn);
        if (classified && gesture_.handle(*classified)) {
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
