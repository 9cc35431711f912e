#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace wordlark {

// A timer of a model. The models start and stop it; tests run its time themselves instead of waiting for it.
class ModelTimer {
public:
    virtual ~ModelTimer() = default;
    // Counts the interval from now, replacing a count already running.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Makes a timer that calls `timeout` on the main thread once `interval` has passed, and again after every
// further interval unless it is single-shot. `timeout` is never called once the timer is gone.
using MakeTimer = std::function<std::unique_ptr<ModelTimer>(std::chrono::milliseconds interval,
                                                            bool singleShot, std::function<void()> timeout)>;

// The program's timers: QTimers on the main thread's event loop.
std::unique_ptr<ModelTimer> makeQtTimer(std::chrono::milliseconds interval, bool singleShot,
                                        std::function<void()> timeout);

} // namespace wordlark
