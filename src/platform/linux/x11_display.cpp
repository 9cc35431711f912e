/*
 * Finds out which application has the active window by reading properties of the root window and
 * then of the window it names. Connection swaps in an error handler that only counts, so a window
 * that vanishes between two reads leads to an empty answer. The count and the handler are shared
 * by the whole process, so connections must not overlap: opening a second one would reset the
 * count of the first.
 */
#include "platform/linux/x11_display.h"

#include "platform/app_identifier.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <string>
#include <unistd.h>

namespace wordlark::X11 {

namespace {

// Xlib's error handler is one for the whole process; the display is used on the main thread only.
int refusedRequests = 0;

// Returning lets the program go on, where Xlib's default handler would exit; the value returned is
// ignored.
int countError(Display*, XErrorEvent*) {
    ++refusedRequests;
    return 0;
}

// The first item of a window property of `type` and 32-bit format, none when it is absent or malformed.
std::optional<unsigned long> cardinalProperty(Display* display, Window window, const char* name, Atom type) {
    // True asks for an existing atom only: when the server has never seen the name, no window can
    // carry the property.
    const Atom property = XInternAtom(display, name, True);
    if (property == None) {
        return std::nullopt;
    }
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Lengths count 32-bit units, so 1 asks for a single item. A property of three items still
    // gives count 1, with 8 bytes in `remaining`.
    const int status = XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format,
                                          &count, &remaining, &data);
    std::optional<unsigned long> value;
    if (status == Success && actualType == type && format == 32 && count == 1 && data != nullptr) {
        // Xlib hands 32-bit items as longs.
        value = static_cast<unsigned long>(*reinterpret_cast<long*>(data));
    }
    // Freed apart from the checks above, since Xlib can hand back a buffer even when the type does
    // not match or there are no items.
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

std::optional<std::string> textProperty(Display* display, Window window, const char* name) {
    const Atom property = XInternAtom(display, name, True);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    if (property == None) {
        return std::nullopt;
    }
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // 1024 units of 32 bits are 4096 bytes; a longer text is cut there.
    const int status = XGetWindowProperty(display, window, property, 0, 1024, False, utf8, &actualType,
                                          &format, &count, &remaining, &data);
    std::optional<std::string> value;
    if (status == Success && actualType == utf8 && format == 8 && count > 0 && data != nullptr) {
        value = std::string(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

// The class half of WM_CLASS, none when the property is missing or the class is empty. Xlib
// allocates the name and the class separately, so both are freed though only one is used.
std::optional<std::string> windowClass(Display* display, Window window) {
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(display, window, &hint) == 0) {
        return std::nullopt;
    }
    std::optional<std::string> value;
    if (hint.res_class != nullptr && hint.res_class[0] != '\0') {
        value = hint.res_class;
    }
    if (hint.res_name != nullptr) {
        XFree(hint.res_name);
    }
    if (hint.res_class != nullptr) {
        XFree(hint.res_class);
    }
    return value;
}

} // namespace

Connection::Connection() : display_(XOpenDisplay(nullptr)), previousHandler_(nullptr) {
    if (display_ != nullptr) {
        // Starts from zero so that errors counted under an earlier connection do not make this one
        // look failed.
        refusedRequests = 0;
        previousHandler_ = XSetErrorHandler(countError);
    }
}

Connection::~Connection() {
    if (display_ != nullptr) {
        // Errors still on their way must arrive while countError is installed; after the next line
        // they would go to the previous handler, which may end the process.
        XSync(display_, False);
        XSetErrorHandler(previousHandler_);
        XCloseDisplay(display_);
    }
}

// Needs an open display. Errors arrive later than the requests that cause them, so the count means
// little before the sync.
bool Connection::failed() {
    XSync(display_, False);
    return refusedRequests > 0;
}

std::optional<FrontmostApplication> activeApplication(Connection& connection) {
    Display* display = connection.display();
    if (display == nullptr) {
        return std::nullopt;
    }
    const std::optional<unsigned long> active =
        cardinalProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // The property can exist and still hold None, when no window is active.
    if (!active || *active == None) {
        return std::nullopt;
    }
    const Window window = *active;
    FrontmostApplication application;
    // A missing or zero process number does not end the search; the window may still be known by
    // its identifier.
    if (const auto pid = cardinalProperty(display, window, "_NET_WM_PID", XA_CARDINAL); pid && *pid > 0) {
        application.processIdentifier = static_cast<std::int32_t>(*pid);
    }
    // The GTK application id is preferred, with the window class as fallback; when both are
    // missing the application is returned without an identifier.
    application.identifier = textProperty(display, window, "_GTK_APPLICATION_ID");
    if (!application.identifier) {
        application.identifier = windowClass(display, window);
    }
    // The window named may be gone already: then nothing read from it counts.
    if (connection.failed()) {
        return std::nullopt;
    }
    // Toolkits name this program's windows after its executable; the delivery rules know it by its
    // identifier.
    if (application.processIdentifier == static_cast<std::int32_t>(getpid())) {
        // Replaces whatever the properties gave, and comes after the check for failure so that a
        // vanished window is not reported as ours.
        application.identifier = std::string(appIdentifier);
    }
    return application;
}

} // namespace wordlark::X11
