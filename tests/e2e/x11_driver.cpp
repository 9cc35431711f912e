/*
 * Reads what an X display shows and sends it key strokes, through Xlib and its Shape and XTest
 * extensions. The constructor opens the one connection that the methods share; if that fails,
 * display_ stays null and the public queries answer false or an empty optional without calling
 * Xlib. Three methods search the window tree with XQueryTree: drawnSize looks at the root's direct
 * children, focusedWindowTitle climbs from the focus towards the root, and embedsWindowOf descends
 * from the root. XQueryTree allocates the child list, so the method that asked for it frees it.
 */
#include "e2e/x11_driver.h"

#include "support/x11_selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <string>

namespace wordlark::e2e {

X11Driver::X11Driver() : display_(XOpenDisplay(nullptr)) {
    if (display_ != nullptr) {
        // Never mapped: it only receives the clipboard's answers.
        requestor_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    }
}

// The window goes first because destroying it needs the open connection. A null display means that
// neither was created.
X11Driver::~X11Driver() {
    if (display_ != nullptr) {
        XDestroyWindow(display_, requestor_);
        XCloseDisplay(display_);
    }
}

std::optional<std::string> X11Driver::clipboardText(std::chrono::milliseconds limit) {
    if (display_ == nullptr) {
        return std::nullopt;
    }
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    // Without an owner nobody could answer a request, so this returns at once instead of using up
    // `limit`.
    if (XGetSelectionOwner(display_, clipboard) == None) {
        return std::nullopt;
    }
    return fakes::selectionText(display_, requestor_, clipboard,
                                XInternAtom(display_, "WORDLARK_E2E_CLIPBOARD", False), limit);
}

// Windows are told apart by size alone, without their borders. XQueryTree lists children from the
// bottom of the stack to the top, so of two shown windows with the same size the lower one is
// measured.
std::optional<X11Driver::Size> X11Driver::drawnSize(int width, int height) {
    if (display_ == nullptr) {
        return std::nullopt;
    }
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Size> drawn;
    for (unsigned int i = 0; i < count && !drawn; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.width != width || attributes.height != height) {
            continue;
        }
        // These stay False if the query fails, as it does on a server without the Shape extension,
        // and the window then counts as unshaped.
        Bool shaped = False;
        Bool clipShaped = False;
        int x = 0;
        int y = 0;
        int clipX = 0;
        int clipY = 0;
        unsigned int shapeWidth = 0;
        unsigned int shapeHeight = 0;
        unsigned int clipWidth = 0;
        unsigned int clipHeight = 0;
        XShapeQueryExtents(display_, children[i], &shaped, &x, &y, &shapeWidth, &shapeHeight, &clipShaped,
                           &clipX, &clipY, &clipWidth, &clipHeight);
        // The bounding shape decides, not the clip shape: a 400 by 300 window whose bounding shape
        // spans 380 by 280 gives 380 by 280.
        drawn =
            shaped ? Size{static_cast<int>(shapeWidth), static_cast<int>(shapeHeight)} : Size{width, height};
    }
    if (children != nullptr) {
        XFree(children);
    }
    return drawn;
}

std::optional<std::string> X11Driver::focusedWindowTitle() {
    if (display_ == nullptr) {
        return std::nullopt;
    }
    ::Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    // Neither value is a window: None means that nothing has the focus, PointerRoot that it
    // follows the pointer.
    if (focus == None || focus == PointerRoot) {
        return std::nullopt;
    }
    // The focus may rest on a window inside a top-level one; the top-level one is the root's child.
    const ::Window rootWindow = DefaultRootWindow(display_);
    ::Window window = focus;
    // Moves up one parent per turn. It stops at a child of the root, or at once when the focus is
    // on the root itself, whose parent is None.
    while (true) {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) {
            return std::nullopt;
        }
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == rootWindow || parent == None) {
            break;
        }
        window = parent;
    }
    // A focused root gives none, while a top-level window without a title gives an empty string.
    return window == rootWindow ? std::nullopt : std::optional(title(window));
}

std::string X11Driver::title(unsigned long window) {
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* text = nullptr;
    std::string result;
    // The length is counted in 32-bit units, so 1024 reads at most 4096 bytes of the title. A
    // property of a type other than UTF8_STRING comes back with no items, which leaves the result
    // empty.
    if (XGetWindowProperty(display_, window, name, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &text) == Success &&
        text != nullptr) {
        result.assign(reinterpret_cast<const char*>(text), count);
        XFree(text);
    }
    return result;
}

bool X11Driver::pressKey(const char* symbol, bool control) {
    if (display_ == nullptr) {
        return false;
    }
    // An unknown symbol name becomes NoSymbol, which has no key code, so it ends in the zero check
    // below. Both codes must exist, even when `control` is false.
    const KeyCode key = XKeysymToKeycode(display_, XStringToKeysym(symbol));
    const KeyCode controlKey = XKeysymToKeycode(display_, XK_Control_L);
    if (key == 0 || controlKey == 0) {
        return false;
    }
    // Control goes down before the key and up after it, so that both key events carry the modifier
    // and later keys do not.
    if (control) {
        XTestFakeKeyEvent(display_, controlKey, True, CurrentTime);
    }
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    if (control) {
        XTestFakeKeyEvent(display_, controlKey, False, CurrentTime);
    }
    // The fake events may still sit in Xlib's output buffer. XSync sends them and waits until the
    // server has processed them; the focused program may handle them later.
    XSync(display_, False);
    return true;
}

bool X11Driver::hasTray() {
    if (display_ == nullptr) {
        return false;
    }
    // The selection is named per screen: screen 0 gives "_NET_SYSTEM_TRAY_S0".
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display_));
    return XGetSelectionOwner(display_, XInternAtom(display_, selection.c_str(), False)) != None;
}

bool X11Driver::embedsWindowOf(std::int64_t pid) {
    return display_ != nullptr && embedsWindowOf(DefaultRootWindow(display_), pid, 0);
}

// `depth` is 0 while the root's children are examined and grows by one per level. A tray window
// directly under the root is looked at with depth 0, an icon docked in it with depth 1, where a
// matching pid counts. The search stops at the first match.
bool X11Driver::embedsWindowOf(unsigned long window, std::int64_t pid, int depth) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) {
        return false;
    }
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // Skipping a window also skips what is inside it: a window is viewable only if its
        // ancestors are mapped too.
        if (XGetWindowAttributes(display_, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        bool ours = false;
        if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &value) == Success &&
            value != nullptr) {
            // Xlib hands 32-bit property items over as an array of long, even where long has 64
            // bits, hence the cast. A missing property or one of another type has no items and
            // does not match.
            ours = items == 1 && static_cast<std::int64_t>(*reinterpret_cast<unsigned long*>(value)) == pid;
            XFree(value);
        }
        // Below the root's children only: a program's own top-level windows are the root's children.
        found = (ours && depth > 0) || embedsWindowOf(children[i], pid, depth + 1);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

} // namespace wordlark::e2e
