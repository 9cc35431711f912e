#include "platform/linux/system.h"
#include "platform/pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

bool clipboardTakenBack() {
    return QTest::qWaitFor([] { return !QGuiApplication::clipboard()->ownsClipboard(); }, 5000);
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
    EXPECT_EQ(pasteboard->changeCount(), *transcript);

    // The polished text replaces the transcript, and the manager takes that back too.
    const auto polished = pasteboard->clearAndWrite(QStringLiteral("다듬은 글"));
    ASSERT_TRUE(polished.has_value());
    EXPECT_NE(*polished, *transcript);
    ASSERT_TRUE(clipboardTakenBack());
    EXPECT_EQ(pasteboard->changeCount(), *polished);

    // Then somebody copies something else.
    keeper.write("다른 글\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::clipboard()->text() == QStringLiteral("다른 글"); }, 5000));
    EXPECT_NE(pasteboard->changeCount(), *polished);
}

} // namespace
} // namespace wordlark
