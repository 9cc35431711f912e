/*
 * Gives a test exclusive use of the X test display and a real window there to receive keys.
 * `TestDisplay` takes a file lock before it changes DISPLAY, and `TestWindow` connects to whatever
 * DISPLAY names, so the display object has to be created first and outlive the window. The active
 * window is a property on the root window and separate from the input focus, so the window's
 * constructor sets both. Key presses then arrive on the window's own connection, where `keys`
 * collects them.
 */
#include "support/x11_test_window.h"

#include <QDir>
#include <QFile>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace wordlark::fakes {

namespace {

// Xlib takes 32-bit property data as an array of C `long`, even where `long` has 64 bits, so the
// id is passed through one.
void setActiveWindow(Display* display, ::Window window) {
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    const long value = static_cast<long>(window);
    XChangeProperty(display, DefaultRootWindow(display), active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

} // namespace

TestDisplay::TestDisplay() : previousDisplay_(qgetenv("DISPLAY")) {
    const QByteArray testDisplay = qgetenv("WORDLARK_TEST_DISPLAY");
    if (testDisplay.isEmpty()) {
        return;
    }
    // The display ":99" gives `wordlark-test-display-99.lock`, so tests on different displays do
    // not wait for each other.
    const QString lockPath = QDir::temp().filePath(
        QStringLiteral("wordlark-test-display-%1.lock").arg(QString::fromUtf8(testDisplay).remove(':')));
    lockFile_ = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // `flock` blocks until the current holder closes its descriptor. O_CLOEXEC keeps programs
    // started by the test from inheriting the descriptor and holding the lock after the test ends.
    if (lockFile_ < 0 || flock(lockFile_, LOCK_EX) != 0) {
        return;
    }
    qputenv("DISPLAY", testDisplay);
    available_ = true;
}

// The order matters: the active window is cleared while DISPLAY still names the test display and
// the lock is still held. Closing the descriptor comes last and releases the lock. A null previous
// value means DISPLAY was unset.
TestDisplay::~TestDisplay() {
    if (available_) {
        clearActiveWindow();
    }
    previousDisplay_.isNull() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", previousDisplay_);
    if (lockFile_ >= 0) {
        close(lockFile_);
    }
}

// Uses a short connection of its own; closing it also sends the queued request.
void TestDisplay::clearActiveWindow() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False));
    XCloseDisplay(display);
}

// Keeps the Xlib types out of the header. Inside `TestWindow` this name hides Xlib's `Window`,
// hence the `::Window` spelling.
struct TestWindow::Window {
    Display* display = nullptr;
    ::Window window = 0;
};

TestWindow::TestWindow(const Identity& identity) : window_(std::make_unique<Window>()) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        throw std::runtime_error("no display to open a test window on");
    }
    window_->display = display;
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    window_->window = window;
    if (identity.processIdentifier) {
        const long pid = static_cast<long>(*identity.processIdentifier);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    if (identity.windowClass) {
        // XClassHint wants writable strings, so both are local copies. The first is the instance
        // name, the second the class.
        std::string name = "test-window";
        std::string windowClass = *identity.windowClass;
        XClassHint hint{name.data(), windowClass.data()};
        XSetClassHint(display, window, &hint);
    }
    if (identity.gtkApplicationId) {
        const std::string& id = *identity.gtkApplicationId;
        XChangeProperty(display, window, XInternAtom(display, "_GTK_APPLICATION_ID", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(id.data()), static_cast<int>(id.size()));
    }
    // Events are selected before mapping; otherwise MapNotify could be missed and the loop below
    // would wait forever.
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    // X rejects setting the focus to a window that is not viewable, so this follows MapNotify.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    setActiveWindow(display, window);
    // Waits until the server has handled the focus and property requests, so both are in effect
    // when the constructor returns.
    XSync(display, False);
}

TestWindow::~TestWindow() {
    XDestroyWindow(window_->display, window_->window);
    XCloseDisplay(window_->display);
}

bool TestWindow::hasInputFocus() const {
    ::Window focus = None;
    int revertTo = 0;
    XGetInputFocus(window_->display, &focus, &revertTo);
    return focus == window_->window;
}

// Returns early once `count` keys have come, and fewer than that when time runs out. Further key
// presses stay queued for the next call.
std::vector<TestWindow::Key> TestWindow::keys(std::size_t count, std::chrono::milliseconds limit) {
    std::vector<Key> keys;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Display* display = window_->display;
    while (keys.size() < count && std::chrono::steady_clock::now() < deadline) {
        // XNextEvent blocks on an empty queue, so it is called only when an event is pending; this
        // keeps the deadline effective.
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != KeyPress) {
            continue;
        }
        // Index 0 is the unshifted symbol: Control+Shift+V is recorded as "v" with `control` and
        // `shift` true. The presses of Control and Shift themselves are skipped and do not count.
        const KeySym symbol = XLookupKeysym(&event.xkey, 0);
        if (IsModifierKey(symbol)) {
            continue;
        }
        const char* name = XKeysymToString(symbol);
        keys.push_back({name != nullptr ? name : "", (event.xkey.state & ControlMask) != 0,
                        (event.xkey.state & ShiftMask) != 0, (event.xkey.state & Mod1Mask) != 0});
    }
    return keys;
}

} // namespace wordlark::fakes
