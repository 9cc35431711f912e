#include "platform/linux/foreign_toplevels.h"
#include "platform/linux/system.h"
#include "support/fake_log.h"
#include "support/wayland_compositor.h"
#include "support/x11_test_window.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;
using fakes::ScopedVariable;
using fakes::WaylandCompositor;

FrontmostApplication toplevel(const char* appId) {
    return {std::nullopt, std::string(appId)};
}

// The compositor takes a moment to pass a focus change on; asks until the answer is `expected`.
std::optional<FrontmostApplication>
settledFront(const std::function<std::optional<FrontmostApplication>()>& ask,
             const std::optional<FrontmostApplication>& expected) {
    QDeadlineTimer deadline(5s);
    std::optional<FrontmostApplication> front = ask();
    while (front != expected && !deadline.hasExpired()) {
        QThread::msleep(20);
        front = ask();
    }
    return front;
}

TEST(ForeignToplevels, TheActiveToplevelIsTheFocusedWindowByItsAppId) {
    WaylandCompositor compositor;
    ASSERT_TRUE(compositor.running()) << compositor.problem().toStdString();
    const ScopedVariable display("WAYLAND_DISPLAY", compositor.socket().toLocal8Bit());
    const auto ask = [] {
        return activeForeignToplevel();
    };

    EXPECT_EQ(ask(), std::nullopt) << "no window yet";
    ASSERT_TRUE(compositor.openWindow(QStringLiteral("org.example.First")));
    EXPECT_EQ(settledFront(ask, toplevel("org.example.First")), toplevel("org.example.First"));
    ASSERT_TRUE(compositor.openWindow(QStringLiteral("org.example.Second")));
    EXPECT_EQ(settledFront(ask, toplevel("org.example.Second")), toplevel("org.example.Second"));
    ASSERT_TRUE(compositor.focus(QStringLiteral("org.example.First")));
    EXPECT_EQ(settledFront(ask, toplevel("org.example.First")), toplevel("org.example.First"));
}

TEST(ForeignToplevels, NoCompositorOrOneThatDoesNotAnswerGivesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        const ScopedVariable display("WAYLAND_DISPLAY",
                                     folder.filePath(QStringLiteral("none")).toLocal8Bit());
        EXPECT_EQ(activeForeignToplevel(), std::nullopt);
    }
    // A socket that takes the connection and never answers: the question ends at its time limit.
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(folder.filePath(QStringLiteral("silent"))));
    const ScopedVariable display("WAYLAND_DISPLAY", silent.fullServerName().toLocal8Bit());
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(activeForeignToplevel(200ms), std::nullopt);
    const auto took = std::chrono::steady_clock::now() - began;
    // It waits for an answer about as long as it was told to, and no longer.
    EXPECT_GE(took, 150ms);
    EXPECT_LT(took, 2s);
}

// In a Wayland session the X display (XWayland) is not asked: it may name an X11 window as active while a
// Wayland window has the focus.
class WaylandSession : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(display_.available()) << "run under tests/support/with-services"; }

    fakes::TestDisplay display_;
    const ScopedVariable sessionType_{"XDG_SESSION_TYPE", "wayland"};
    const ScopedVariable desktop_{"XDG_CURRENT_DESKTOP", "sway"};
    fakes::FakeLog log_;
};

TEST_F(WaylandSession, TheFrontIsTheCompositorsActiveToplevelNotTheActiveXWindow) {
    WaylandCompositor compositor;
    ASSERT_TRUE(compositor.running()) << compositor.problem().toStdString();
    const ScopedVariable display("WAYLAND_DISPLAY", compositor.socket().toLocal8Bit());
    ASSERT_TRUE(compositor.openWindow(QStringLiteral("org.example.Notes")));
    const fakes::TestWindow xWindow({4242, "Gedit", std::nullopt});

    const auto workspace = makeSystemWorkspace(log_);
    const auto ask = [&] {
        return workspace->frontmostApplication();
    };
    EXPECT_EQ(settledFront(ask, toplevel("org.example.Notes")), toplevel("org.example.Notes"));
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(WaylandSession, WhereTheCompositorTellsNothingNoApplicationIsInFront) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ScopedVariable display("WAYLAND_DISPLAY", folder.filePath(QStringLiteral("none")).toLocal8Bit());
    const fakes::TestWindow xWindow({4242, "Gedit", std::nullopt});
    EXPECT_EQ(makeSystemWorkspace(log_)->frontmostApplication(), std::nullopt);
}

TEST_F(WaylandSession, KeysGoThroughTheVirtualKeyboardNotXTest) {
    const ScopedVariable display("WAYLAND_DISPLAY", "wayland-0");
    fakes::TestWindow xWindow({4242, "Gedit", std::nullopt});
    const auto accessibility = makeSystemAccessibility();
    // This machine has no /dev/uinput, so the virtual keyboard cannot be made; XTest would have worked.
    if (access("/dev/uinput", W_OK) == 0) {
        GTEST_SKIP() << "this machine has a writable /dev/uinput";
    }
    EXPECT_FALSE(accessibility->isTrusted());
    EXPECT_FALSE(accessibility->postKey(MacKey::v, KeyFlags::command));
    EXPECT_TRUE(xWindow.keys(1, 200ms).empty());
}

} // namespace
} // namespace wordlark
