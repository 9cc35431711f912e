/*
 * Checks that the pasteboard's change count moves on when text is written, by itself or by others,
 * so a caller can tell whether its own text is still the latest. QCoro::waitFor runs each count
 * query to its end.
 */
#include "platform/linux/system.h"
#include "platform/pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace wordlark {
namespace {

TEST(Pasteboard, EachWriteGetsTheCountOfItsChange) {
    const auto pasteboard = makeSystemPasteboard();
    const std::int64_t before = QCoro::waitFor(pasteboard->changeCount());

    const auto first = pasteboard->clearAndWrite(QStringLiteral("안녕하세요"));
    ASSERT_TRUE(first.has_value());
    EXPECT_GT(*first, before);
    EXPECT_EQ(QCoro::waitFor(pasteboard->changeCount()), *first);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("안녕하세요"));

    const auto second = pasteboard->clearAndWrite(QStringLiteral("둘째"));
    ASSERT_TRUE(second.has_value());
    EXPECT_GT(*second, *first);
}

TEST(Pasteboard, CountsChangesMadeByOthers) {
    const auto pasteboard = makeSystemPasteboard();
    const auto written = pasteboard->clearAndWrite(QStringLiteral("받아쓴 글"));
    ASSERT_TRUE(written.has_value());

    // Goes straight to Qt's clipboard, past the pasteboard object. Only a different count is asked
    // for, not how far it moved.
    QGuiApplication::clipboard()->setText(QStringLiteral("someone else"));
    EXPECT_NE(QCoro::waitFor(pasteboard->changeCount()), *written);
}

} // namespace
} // namespace wordlark
