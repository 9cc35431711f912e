#pragma once

#include "platform/key_events.h"

#include <string>
#include <utility>

namespace wordlark::fakes {

// A keyboard that tests type on: `press` hands an event to whoever started watching.
class FakeKeyEvents final : public KeyEvents {
public:
    bool start(Handler handler) override {
        ++starts;
        if (!available) {
            return false;
        }
        handler_ = std::move(handler);
        return true;
    }
    void stop() override {
        ++stops;
        handler_ = nullptr;
        keyHandler_ = nullptr;
    }
    // Knows every name of the evdev form.
    bool setFnKey(const std::string& key) override {
        if (!key.starts_with("KEY_")) {
            return false;
        }
        fnKey = key;
        return true;
    }
    void listenForKey(KeyHandler handler) override { keyHandler_ = std::move(handler); }

    // Does nothing while nobody watches.
    void send(const KeyEvent& event) {
        if (handler_) {
            handler_(event);
        }
    }
    // A clean fn press as the system reports it.
    void pressFn() {
        send({KeyEventType::flagsChanged, 63, true});
        send({KeyEventType::flagsChanged, 63, false});
    }

    // fn held while another key goes down: heard, but no clean press.
    void touchFn() {
        send({KeyEventType::flagsChanged, 63, true});
        send({KeyEventType::keyDown, 0, true});
        send({KeyEventType::flagsChanged, 63, false});
    }
    // A key of this name going down: an event for the fn key when it plays fn, else an ordinary key, and
    // the name to whoever waits for the next key.
    void pressKey(const std::string& key) {
        if (!handler_) {
            return;
        }
        if (key == fnKey) {
            send({KeyEventType::flagsChanged, 63, true});
        } else {
            send({KeyEventType::keyDown, 0xFFFF, false});
        }
        if (keyHandler_) {
            std::exchange(keyHandler_, nullptr)(key);
        }
    }
    void releaseKey(const std::string& key) {
        if (key == fnKey) {
            send({KeyEventType::flagsChanged, 63, false});
        }
    }
    bool waitingForKey() const { return static_cast<bool>(keyHandler_); }

    bool available = true;
    std::string fnKey = "KEY_FN";
    int starts = 0;
    int stops = 0;

private:
    Handler handler_;
    KeyHandler keyHandler_;
};

} // namespace wordlark::fakes
