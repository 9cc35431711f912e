#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// Xlib's display, declared here so that Xlib's macros, which clash with Qt's and GoogleTest's names, stay
// out of this header.
struct _XDisplay;

namespace wordlark::e2e {

// What a user sees of the X display named by DISPLAY: the clipboard's text and the window with the keyboard
// focus. (The windows shown are listed by fakes::shownWindows.)
class X11Driver {
public:
    X11Driver();
    ~X11Driver();
    X11Driver(const X11Driver&) = delete;
    X11Driver& operator=(const X11Driver&) = delete;

    bool isConnected() const { return display_ != nullptr; }

    // The clipboard's text as UTF-8, as its owner hands it; none when nobody owns the clipboard or the owner
    // does not answer within `limit`.
    std::optional<std::string> clipboardText(std::chrono::milliseconds limit = std::chrono::seconds(1));

    // The size of the part drawn of the shown top-level window of `width` by `height` (its shape's extents,
    // the whole window when it has no shape); none when no such window is shown.
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    std::optional<Size> drawnSize(int width, int height);

    // The title of the top-level window that holds the keyboard focus; none when no window holds it.
    std::optional<std::string> focusedWindowTitle();

    // Presses and releases a key, named by its X key symbol ("F10", "Down", "Return", "q"), with Control held
    // or not, as a keyboard would: to the window that has the focus. False when the display has no such key.
    bool pressKey(const char* symbol, bool control = false);

    // Whether a tray host owns the screen's system tray selection.
    bool hasTray();
    // Whether a shown window of process `pid` sits inside another program's window, as a tray icon docked
    // into the tray does (the program's own windows are children of the root).
    bool embedsWindowOf(std::int64_t pid);

private:
    // An Xlib Window.
    std::string title(unsigned long window);
    bool embedsWindowOf(unsigned long window, std::int64_t pid, int depth);

    _XDisplay* display_ = nullptr;
    unsigned long requestor_ = 0;
};

} // namespace wordlark::e2e
