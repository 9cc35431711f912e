#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <coroutine>

namespace wordlark {

// `co_await SignalWait(sender, &Sender::signal, limit)` waits for the next emission of the signal, or for
// the limit to pass (a negative limit waits for good), and gives whether the signal came. The resumption is
// queued on an object of the awaiter's own, so that it dies with the awaiter: a second emission, or one
// that comes after the limit, never reaches a coroutine that has moved on. QCoro's signal awaiters queue
// it on the sender, which outlives them.
template <typename Sender, typename Signal>
class SignalWait {
public:
    SignalWait(const Sender* sender, Signal signal,
               std::chrono::milliseconds limit = std::chrono::milliseconds(-1))
        : sender_(sender), signal_(signal), limit_(limit) {}
    SignalWait(const SignalWait&) = delete;
    SignalWait& operator=(const SignalWait&) = delete;

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiting) {
        waiting_ = waiting;
        QObject::connect(
            sender_, signal_, &context_, [this] { finish(true); }, Qt::QueuedConnection);
        if (limit_.count() >= 0) {
            timer_.setSingleShot(true);
            QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { finish(false); });
            timer_.start(limit_);
        }
    }

    bool await_resume() const noexcept { return came_; }

private:
    void finish(bool came) {
        if (done_) {
            return;
        }
        done_ = true;
        came_ = came;
        timer_.stop();
        QObject::disconnect(sender_, nullptr, &context_, nullptr);
        waiting_.resume();
    }

    const Sender* sender_;
    Signal signal_;
    std::chrono::milliseconds limit_;
    QObject context_;
    QTimer timer_;
    std::coroutine_handle<> waiting_;
    bool done_ = false;
    bool came_ = false;
};

} // namespace wordlark
