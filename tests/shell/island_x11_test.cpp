/*
 * Checks the island on a real X server: which window keeps the focus, where the pointer's input
 * goes, what the window manager is told and which pixels are drawn. The fixture opens a connection
 * of its own beside Qt's, so the answers come from the server and not from what Qt believes. A
 * change made through Qt reaches the server some time later, which is why most checks after a
 * change poll until it shows. The tests move the real pointer and read the real screen, so they
 * count on having the display to themselves.
 */
#include "platform/accessibility.h"
#include "platform/linux/system.h"
#include "shell/island_panel.h"
#include "support/x11_test_window.h"
#include "views/model_set.h"
#include "views/views.h"

#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace wordlark {
namespace {

// The most milliseconds a wait may take before it fails. A wait ends as soon as its condition
// holds, so a high limit costs nothing when all is well.
constexpr int limit = 5000;

class IslandOnX11 : public testing::Test {
protected:
    // A failed ASSERT here keeps the test's body from running, so the tests can take the
    // connection and the panel as given. The engine is prepared before the panel that uses it is
    // made.
    void SetUp() override {
        ASSERT_TRUE(display_.available()) << "run under tests/support/with-services";
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        x_ = XOpenDisplay(nullptr);
        ASSERT_NE(x_, nullptr);
        Views::prepare(engine);
        panel = std::make_unique<IslandPanel>(*models.recording, *models.island, *screens, engine);
    }

    // Runs even when SetUp stopped half way, so the panel and the connection may both still be
    // null.
    void TearDown() override {
        panel.reset();
        if (x_ != nullptr) {
            XCloseDisplay(x_);
        }
    }

    void showCard() {
        models.island->setResult(
            ResultContent::delivered("회의는 3시예요.", ResultDelivery::copied, std::nullopt));
    }

    ::Window panelWindow() const { return static_cast<::Window>(panel->window()->winId()); }

    // The top-level window that the pointer's input goes to at `point`, once the pointer is moved there.
    ::Window windowTakingInputAt(QPoint point) {
        const ::Window root = DefaultRootWindow(x_);
        // With no source window given, the pointer is moved whatever window it is in, and the
        // target counts from the root's corner.
        XWarpPointer(x_, None, root, 0, 0, 0, 0, point.x(), point.y());
        ::Window rootReturn = None;
        ::Window child = None;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        // Waits for the server's answer, and so also sends the move above on its way first. The
        // child is a direct child of the root, or None over the bare desktop; it can equal the
        // panel's window only while no frame is wrapped around that window.
        XQueryPointer(x_, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
        return child;
    }

    static QQuickItem* find(QQuickItem* item, QStringView objectName) {
        if (item->objectName() == objectName) {
            return item;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = find(child, objectName)) {
                return found;
            }
        }
        return nullptr;
    }

    QPoint onScreen(QStringView objectName) {
        QQuickItem* item = find(panel->view(), objectName);
        EXPECT_NE(item, nullptr) << objectName.toString().toStdString();
        // A missing item fails the test but does not end it, since ASSERT cannot be used in a
        // function that returns a value. The point is then (0, 0).
        return item ? item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint();
    }

    // Reads up to 64 atoms of a property of the panel's window. A property that is not set gives
    // an empty list, so a later has() simply says no.
    std::vector<Atom> atoms(const char* property) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::vector<Atom> found;
        if (XGetWindowProperty(x_, panelWindow(), XInternAtom(x_, property, False), 0, 64, False, XA_ATOM,
                               &type, &format, &count, &remaining, &data) == Success &&
            data != nullptr) {
            // Xlib hands out 32-bit items as an array of long, which takes 8 bytes an item on
            // 64-bit Linux. Reading them as 32-bit numbers would give wrong atoms.
            const auto* items = reinterpret_cast<const long*>(data);
            found.assign(items, items + count);
        }
        if (data != nullptr) {
            XFree(data);
        }
        return found;
    }

    bool has(const std::vector<Atom>& list, const char* name) {
        return std::find(list.begin(), list.end(), XInternAtom(x_, name, False)) != list.end();
    }

    // Declared first and so destroyed last, after everything that is shown on the display.
    fakes::TestDisplay display_;
    Display* x_ = nullptr;
    fakes::ModelSet models;
    std::unique_ptr<Screens> screens = makeSystemScreens();
    QQmlEngine engine;
    std::unique_ptr<IslandPanel> panel;
};

TEST_F(IslandOnX11, TheWindowTheUserTypesInKeepsTheFocusWhileACardShowsAndIsClosed) {
    fakes::TestWindow editor({4242, "Gedit", "org.gnome.gedit"});
    ASSERT_TRUE(editor.hasInputFocus());

    showCard();
    ASSERT_NE(panel->window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->window()));
    QQuickItem* card = find(panel->view(), u"resultCard");
    // The close button is located only once the card has fully appeared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->opacity() == 1; }, limit));
    const QPoint close = onScreen(u"closeButton");
    // The server has to know the window's new input area before a click is sent, or the click
    // would land in whatever lies beneath.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowTakingInputAt(close) == panelWindow(); }, limit));
    EXPECT_TRUE(editor.hasInputFocus());

    // A click on the card's close button reaches the island and leaves the focus where it was.
    XTestFakeMotionEvent(x_, -1, close.x(), close.y(), CurrentTime);
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    // These requests have no answer to wait for, so without the flush they could stay in the
    // connection's buffer.
    XFlush(x_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !models.island->hasResult(); }, limit));
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.hasInputFocus());
    EXPECT_FALSE(QGuiApplication::focusWindow() == panel->window());

    const auto keys = makeSystemAccessibility();
    // A posted key goes to the window with the focus. That it arrives in the editor shows that
    // pasting still works while the island is in use.
    ASSERT_TRUE(keys->postKey(MacKey::v, KeyFlags::command));
    EXPECT_EQ(editor.keys(1), (std::vector<fakes::TestWindow::Key>{{"v", true, false, false}}));
}

TEST_F(IslandOnX11, ThePointerPassesThroughExactlyWhileNoCardShows) {
    models.pressFn();
    ASSERT_NE(panel->window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->window()));
    // The middle of the 520 wide window and 12 below its top, a point that lies inside the
    // recording bar as well as the card.
    const QPoint island = panel->window()->geometry().topLeft() + QPoint(260, 12);
    EXPECT_NE(windowTakingInputAt(island), panelWindow());

    showCard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowTakingInputAt(island) == panelWindow(); }, limit));
    // Below the card, in the panel's clear part, the pointer still reaches what lies beneath.
    EXPECT_NE(windowTakingInputAt(panel->window()->geometry().topLeft() + QPoint(260, 340)), panelWindow());

    models.island->dismiss();
    // The card's window may outlive the dismissal by its fade, so what is awaited is that it lets
    // the pointer through, not that it is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowTakingInputAt(island) != panelWindow(); }, limit));
}

TEST_F(IslandOnX11, ThePanelStaysAboveOnEveryWorkspaceOutOfTheTaskbarWithoutTakingFocus) {
    models.pressFn();
    ASSERT_NE(panel->window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->window()));

    // Under the top of the only screen, which has no bars.
    EXPECT_EQ(panel->window()->geometry(), QRect(1280 / 2 - 260, 6, 520, 360));

    const std::vector<Atom> states = atoms("_NET_WM_STATE");
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                              "_NET_WM_STATE_SKIP_PAGER"}) {
        EXPECT_TRUE(has(states, state)) << state;
    }
    EXPECT_TRUE(has(atoms("_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_UTILITY"));

    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(x_, panelWindow(), XInternAtom(x_, "_NET_WM_DESKTOP", False), 0, 1, False,
                                 XA_CARDINAL, &type, &format, &count, &remaining, &data),
              Success);
    ASSERT_NE(data, nullptr);
    // The window manager standard uses 0xFFFFFFFF for a window on all desktops. The long is wider
    // than the 32-bit value and may come with its upper half filled, so just the lower half is
    // compared.
    EXPECT_EQ(static_cast<unsigned long>(*reinterpret_cast<long*>(data)) & 0xFFFFFFFFul, 0xFFFFFFFFul)
        << "every desktop";
    XFree(data);

    XWMHints* hints = XGetWMHints(x_, panelWindow());
    ASSERT_NE(hints, nullptr);
    // `input` has a meaning only when this flag is set, so the flag is checked first.
    EXPECT_TRUE(hints->flags & InputHint);
    EXPECT_FALSE(hints->input) << "the window manager is told never to give it the focus";
    XFree(hints);
}

// The display composites nothing, as i3 or Openbox: whatever the island's window covers is drawn as it is,
// its clear pixels dark. Over a white window below it, the pixels at the top of the screen tell whether
// anything of the island is there.
TEST_F(IslandOnX11, NothingIsDrawnAtTheTopOfTheScreenWhileTheIslandIsHidden) {
    const int screenWidth = DisplayWidth(x_, DefaultScreen(x_));
    const QRect top(0, 0, screenWidth, 120);
    XSetWindowAttributes attributes;
    // Keeps the window manager out of it, so the window stands exactly where it is put, without a
    // frame.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(x_, DefaultScreen(x_));
    const ::Window backdrop = XCreateWindow(x_, DefaultRootWindow(x_), top.x(), top.y(), top.width(),
                                            top.height(), 0, CopyFromParent, InputOutput, CopyFromParent,
                                            CWOverrideRedirect | CWBackPixel, &attributes);
    // Raised before the panel shows anything, so it covers the desktop and the island comes above
    // it. The sync makes sure the server has handled this before the pixels are read.
    XMapRaised(x_, backdrop);
    XSync(x_, False);
    const auto darkPixels = [&] {
        XSync(x_, False);
        XImage* image = XGetImage(x_, DefaultRootWindow(x_), top.x(), top.y(), top.width(), top.height(),
                                  AllPlanes, ZPixmap);
        if (image == nullptr) {
            // -1 meets neither condition used below, neither 0 nor more than 1000, so a picture
            // that could not be read never passes as a good result.
            return -1;
        }
        int dark = 0;
        for (int y = 0; y < top.height(); ++y) {
            for (int x = 0; x < top.width(); ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const auto red = (pixel >> 16) & 0xFF;
                const auto green = (pixel >> 8) & 0xFF;
                const auto blue = pixel & 0xFF;
                // Each colour has 8 bits, red highest. White, 0xFFFFFF, gives 255 three times and
                // does not count; clear pixels drawn as black give 0 three times and do. One
                // bright colour is enough to keep a pixel out.
                dark += red < 128 && green < 128 && blue < 128 ? 1 : 0;
            }
        }
        XDestroyImage(image);
        return dark;
    };

    panel->show();
    // Nothing is expected to happen, so there is no condition to wait for, just some time in which
    // a wrongly drawn window would turn up.
    QTest::qWait(200);
    EXPECT_EQ(darkPixels(), 0) << "launched, with nothing to show";

    showCard();
    ASSERT_NE(panel->window(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return darkPixels() > 1000; }, limit)) << "the card is drawn, and seen";

    models.island->dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->window() == nullptr; }, limit));
    // Once the window is gone, the server still has to paint the uncovered part of the backdrop.
    // It does so by itself from the background colour, so the test handles no paint events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return darkPixels() == 0; }, limit)) << "after the card went";

    // If an ASSERT above ends the test early, the backdrop goes when TearDown closes the
    // connection that made it.
    XDestroyWindow(x_, backdrop);
    XSync(x_, False);
}

} // namespace
} // namespace wordlark
