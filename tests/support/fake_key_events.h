#pragma once

#include "platform/key_events.h"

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
    }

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

    bool available = true;
    int starts = 0;
    int stops = 0;

private:
    Handler handler_;
};

} // namespace wordlark::fakes
