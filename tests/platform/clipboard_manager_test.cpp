#include "platform/linux/system.h"
#include "platform/pasteboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace wordlark {
namespace {

bool clipboardTakenBack() {
    return QTest::qWaitFor([] { return !QGuiApplication::clipboard()->ownsClipboard(); }, 5000);
}

// Runs before the tests with the clipboard manager: Qt takes the clipboard with the last time the display
// server told it, and another program taking the clipboard from another one leaves that time behind.
TEST(HungClipboardOwner, TheCheckGivesUpWithinItsLimitAndCountsAChange) {
    const auto pasteboard = makeSystemPasteboard();
    const auto written = pasteboard->clearAndWrite(QStringLiteral("받아쓴 글"));
    ASSERT_TRUE(written.has_value());
    // The owner hangs: it took the clipboard and never answers a request for its text.
    QProcess owner;
    owner.start(QStringLiteral(WORDLARK_SILENT_CLIPBOARD_OWNER), {});
    ASSERT_TRUE(owner.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.canReadLine(); }, 5000));
    ASSERT_EQ(owner.readLine(), "ready\n");
    ASSERT_TRUE(clipboardTakenBack());

    // The main thread goes on meanwhile: its timers keep firing.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();
    EXPECT_NE(QCoro::waitFor(pasteboard->changeCount()), *written);
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_GE(ticks, 5);

    owner.closeWriteChannel();
    EXPECT_TRUE(owner.waitForFinished(5000));
}

// The clipboard of the X test display, shared with a clipboard manager that takes every text back.
class ClipboardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "run with QT_QPA_PLATFORM=xcb under tests/support/with-services";
        keeper.start(QStringLiteral(WORDLARK_CLIPBOARD_KEEPER), {});
        ASSERT_TRUE(keeper.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return keeper.canReadLine(); }, 5000));
        ASSERT_EQ(keeper.readLine(), "ready\n");
    }

    void TearDown() override {
        keeper.closeWriteChannel();
        if (!keeper.waitForFinished(5000)) {
            keeper.kill();
            keeper.waitForFinished(5000);
        }
    }

    QProcess keeper;
};

TEST_F(ClipboardManagerTest, OurTextTakenBackIsNoChangeButAnotherTextIs) {
    const auto pasteboard = makeSystemPasteboard();
    const auto transcript = pasteboard->clearAndWrite(QStringLiteral("받아쓴 글"));
    ASSERT_TRUE(transcript.has_value());
    ASSERT_TRUE(clipboardTakenBack());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("받아쓴 글"));
    EXPECT_EQ(QCoro::waitFor(pasteboard->changeCount()), *transcript);

    // The polished text replaces the transcript, and the manager takes that back too.
    const auto polished = pasteboard->clearAndWrite(QStringLiteral("다듬은 글"));
    ASSERT_TRUE(polished.has_value());
    EXPECT_NE(*polished, *transcript);
    ASSERT_TRUE(clipboardTakenBack());
    EXPECT_EQ(QCoro::waitFor(pasteboard->changeCount()), *polished);

    // Then somebody copies something else.
    keeper.write("다른 글\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::clipboard()->text() == QStringLiteral("다른 글"); }, 5000));
    EXPECT_NE(QCoro::waitFor(pasteboard->changeCount()), *polished);
}

} // namespace
} // namespace wordlark
