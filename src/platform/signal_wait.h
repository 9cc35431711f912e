#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>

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
        : sender_(sender), signal_(signal), limit_(limit), state_(std::make_unique<State>()) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiting) {
        State* state = state_.get();
        state->waiting = waiting;
        QObject::connect(
            sender_, signal_, &state->context, [state] { state->finish(true); }, Qt::QueuedConnection);
        if (limit_.count() >= 0) {
            state->timer.setSingleShot(true);
            QObject::connect(&state->timer, &QTimer::timeout, &state->context,
                             [state] { state->finish(false); });
            state->timer.start(limit_);
        }
    }

    bool await_resume() const noexcept { return state_->came; }

private:
    // Kept apart from the awaiter, which the compiler may move.
    struct State {
        QObject context;
        QTimer timer;
        std::coroutine_handle<> waiting;
        bool done = false;
        bool came = false;

        void finish(bool signalCame) {
            if (done) {
                return;
            }
            done = true;
            came = signalCame;
            timer.stop();
            waiting.resume();
        }
    };

    const Sender* sender_;
    Signal signal_;
    std::chrono::milliseconds limit_;
    std::unique_ptr<State> state_;
};

} // namespace wordlark
