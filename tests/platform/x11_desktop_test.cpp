/*
 * Checks the workspace and accessibility objects against an X display. Test windows with a chosen
 * identity become the active window, and the tests then read back which application is reported as
 * frontmost or which keys the window received. The fixture supplies a display connection and a log
 * and stops a test at once when no display is available. The tests outside the fixture change
 * environment variables that the whole process shares, so they put them back before they end.
 */
#include "platform/accessibility.h"
#include "platform/app_identifier.h"
#include "platform/linux/system.h"
#include "platform/workspace.h"
#include "support/fake_log.h"
#include "support/x11_test_window.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace wordlark {
namespace {

using fakes::TestDisplay;
using fakes::TestWindow;
using Key = TestWindow::Key;

class X11Desktop : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(display_.available()) << "run under tests/support/with-services"; }

    TestDisplay display_;
    fakes::FakeLog log_;
};

TEST_F(X11Desktop, FrontmostApplicationIsTheActiveWindowsProcessAndIdentifier) {
    const auto workspace = makeSystemWorkspace(log_);
    EXPECT_EQ(workspace->frontmostApplication(), std::nullopt) << "no window is active yet";

    struct Case {
        TestWindow::Identity window;
        FrontmostApplication expected;
    };
    // A window is given by process id, window class and application id. The application id wins
    // over the class: 4242 gives org.gnome.Terminal, while 4243 has none and falls back to kitty.
    // A missing value stays missing in the answer and does not drop the rest of it.
    const Case cases[] = {
        {{4242, "Gnome-terminal", "org.gnome.Terminal"}, {4242, "org.gnome.Terminal"}},
        {{4243, "kitty", std::nullopt}, {4243, "kitty"}},
        {{std::nullopt, "XTerm", std::nullopt}, {std::nullopt, "XTerm"}},
        {{4244, std::nullopt, std::nullopt}, {4244, std::nullopt}},
        // This program's own windows carry its executable's name; they are known by the program's identifier.
        {{getpid(), "test_platform", std::nullopt}, {getpid(), std::string(appIdentifier)}},
    };
    for (const Case& c : cases) {
        const TestWindow window(c.window);
        EXPECT_EQ(workspace->frontmostApplication(), c.expected) << c.expected.identifier.value_or("none");
    }
}

TEST_F(X11Desktop, ActiveWindowThatIsGoneGivesNoFrontmostApplication) {
    // The window is destroyed at the end of the inner block, before the question is asked, so the
    // answer must be nullopt and not process 4242.
    const auto workspace = makeSystemWorkspace(log_);
    { const TestWindow window({4242, "kitty", std::nullopt}); }
    EXPECT_EQ(workspace->frontmostApplication(), std::nullopt);
}

TEST_F(X11Desktop, PostsExactlyTheChordItIsGivenWithCommandAsControl) {
    const auto accessibility = makeSystemAccessibility();
    ASSERT_TRUE(accessibility->isTrusted());
    // The kind of application in front changes nothing: the caller chooses the chord.
    for (const char* windowClass : {"Gedit", "kitty"}) {
        TestWindow window({4242, windowClass, std::nullopt});
        EXPECT_TRUE(accessibility->postKey(MacKey::v, KeyFlags::command));
        EXPECT_TRUE(accessibility->postKey(MacKey::v, KeyFlags::command | KeyFlags::shift));
        EXPECT_TRUE(accessibility->postKey(MacKey::v, KeyFlags::command | KeyFlags::option));
        EXPECT_TRUE(accessibility->postKey(MacKey::returnKey, KeyFlags::none));
        // The three flags of a key follow command, shift and option, so command with option reads
        // back as true, false, true. The whole list is compared, so a missing, reordered or
        // wrongly modified press fails.
        EXPECT_EQ(window.keys(4), (std::vector<Key>{{"v", true, false, false},
                                                    {"v", true, true, false},
                                                    {"v", true, false, true},
                                                    {"Return", false, false, false}}))
            << windowClass;
    }
}

TEST_F(X11Desktop, KeysWithoutAnXKeyAreNotPosted) {
    const auto accessibility = makeSystemAccessibility();
    TestWindow window({4242, "Gedit", std::nullopt});
    EXPECT_FALSE(accessibility->postKey(0, KeyFlags::none));
    // A false return alone could hide a key that was sent anyway, so the window is also watched
    // for 200 ms.
    EXPECT_TRUE(window.keys(1, std::chrono::milliseconds(200)).empty());
}

TEST(X11DesktopWithoutDisplay, NothingIsFrontmostAndNothingIsPosted) {
    // A null value means that DISPLAY was not set, which is different from set but empty; the end
    // of the test needs this to choose between unsetting it and restoring it.
    const QByteArray previous = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":4999");
    fakes::FakeLog log;
    EXPECT_EQ(makeSystemWorkspace(log)->frontmostApplication(), std::nullopt);
    EXPECT_FALSE(makeSystemAccessibility()->postKey(MacKey::v, KeyFlags::command));
    previous.isNull() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", previous);
}

// The test display is the tests' own: a client without its cookie, such as another user's program, is
// refused.
TEST(TestDisplayAccess, OnlyAClientWithTheCookieConnects) {
    const QByteArray display = qgetenv("WORDLARK_TEST_DISPLAY");
    ASSERT_FALSE(display.isEmpty()) << "run under tests/support/with-services";
    const QByteArray authority = qgetenv("XAUTHORITY");
    // Xlib reads its cookie from the file named here, so a path that does not exist leaves the
    // client without one.
    qputenv("XAUTHORITY", "/nonexistent/Xauthority");
    Display* stranger = XOpenDisplay(display.constData());
    // Put back before the checks, because the second connection below needs the real cookie.
    qputenv("XAUTHORITY", authority);
    EXPECT_EQ(stranger, nullptr);
    if (stranger != nullptr) {
        XCloseDisplay(stranger);
    }
    // The same display opens with the cookie in place, which shows that the refusal was not just a
    // server that is down.
    Display* ours = XOpenDisplay(display.constData());
    EXPECT_NE(ours, nullptr);
    if (ours != nullptr) {
        XCloseDisplay(ours);
    }
}

} // namespace
} // namespace wordlark
