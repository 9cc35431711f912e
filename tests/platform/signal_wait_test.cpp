#include "platform/signal_wait.h"
#include "support/wait_for.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <qcoro/qcorotask.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

class Emitter : public QObject {
    Q_OBJECT
signals:
    void fired();
};

QCoro::Task<bool> waitOnce(Emitter& emitter, std::chrono::milliseconds limit, int& resumed) {
    const bool came = co_await SignalWait(&emitter, &Emitter::fired, limit);
    ++resumed;
    co_return came;
}

// A signal emitted twice before the event loop runs queues two resumptions; the second must die with the
// awaiter instead of resuming a coroutine that has ended.
TEST(SignalWait, ASecondEmissionInOneTurnReachesNothing) {
    Emitter emitter;
    int resumed = 0;
    QTimer::singleShot(0, &emitter, [&] {
        emit emitter.fired();
        emit emitter.fired();
    });
    EXPECT_TRUE(fakes::waitFor(waitOnce(emitter, -1ms, resumed)));
    QTimer::singleShot(0, &emitter, [&] { emit emitter.fired(); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(resumed, 1);
}

TEST(SignalWait, TheLimitEndsTheWaitAndALateSignalReachesNothing) {
    Emitter emitter;
    int resumed = 0;
    EXPECT_FALSE(fakes::waitFor(waitOnce(emitter, 20ms, resumed)));
    emit emitter.fired();
    QCoreApplication::processEvents();
    EXPECT_EQ(resumed, 1);
}

} // namespace
} // namespace wordlark

#include "signal_wait_test.moc"
