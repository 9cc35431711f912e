#pragma once

#include "app/common/model_timer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wordlark::fakes {

// A timer whose time passes only when the test says so.
class FakeTimer final : public ModelTimer {
public:
    FakeTimer(std::chrono::milliseconds length, bool once, std::function<void()> timeout)
        : interval(length), singleShot(once), timeout_(std::move(timeout)) {}

    void start() override {
        active_ = true;
        ++starts;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

    // The interval passes: a running timer times out, and a single-shot one stops.
    void elapse() {
        if (!active_) {
            return;
        }
        if (singleShot) {
            active_ = false;
        }
        timeout_();
    }

    const std::chrono::milliseconds interval;
    const bool singleShot;
    int starts = 0;

private:
    std::function<void()> timeout_;
    bool active_ = false;
};

// Makes fake timers and keeps them in the order made; they belong to the model that asked for them.
class FakeTimers {
public:
    MakeTimer maker() {
        return [this](std::chrono::milliseconds interval, bool singleShot, std::function<void()> timeout) {
            auto timer = std::make_unique<FakeTimer>(interval, singleShot, std::move(timeout));
            made.push_back(timer.get());
            return std::unique_ptr<ModelTimer>(std::move(timer));
        };
    }

    std::vector<FakeTimer*> made;
};

} // namespace wordlark::fakes
