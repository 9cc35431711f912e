/*
 * Implements the models' timer with a QTimer, whose timeouts are delivered by the event loop of
 * the thread that made it.
 */
#include "app/common/model_timer.h"

#include <QTimer>
#include <utility>

namespace wordlark {

namespace {

class QtTimer final : public ModelTimer {
public:
    QtTimer(std::chrono::milliseconds interval, bool singleShot, std::function<void()> timeout) {
        // Precise: a coarse timer may end up to 5% early or late.
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(interval);
        timer_.setSingleShot(singleShot);
        // The callback lives in a connection owned by the timer itself, so destroying the QtTimer
        // ends the connection and the callback cannot run afterwards.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(timeout));
    }

    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<ModelTimer> makeQtTimer(std::chrono::milliseconds interval, bool singleShot,
                                        std::function<void()> timeout) {
    return std::make_unique<QtTimer>(interval, singleShot, std::move(timeout));
}

} // namespace wordlark
