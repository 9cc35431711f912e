/*
 * Asks a selection's owner to convert it to UTF-8, waits for the answer on the requestor window,
 * then reads and deletes the property that carries the text.
 */
#include "support/x11_selection.h"

#include <climits>
#include <poll.h>

namespace wordlark::fakes {

std::optional<std::string> selectionText(Display* display, Window requestor, Atom selection, Atom property,
                                         std::chrono::milliseconds limit) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XConvertSelection(display, selection, utf8, property, requestor, CurrentTime);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    XEvent event;
    // Takes only this window's SelectionNotify and leaves other events queued. The 10 ms poll
    // keeps the deadline checked while the owner is silent.
    while (!XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    if (event.xselection.property == None) {
        return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so the whole property is asked for in one read.
    XGetWindowProperty(display, requestor, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format,
                       &count, &remaining, &data);
    if (data == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    // Data announced as an incremental transfer has another type and gives no text.
    if (type == utf8 && format == 8) {
        text = std::string(reinterpret_cast<const char*>(data), count);
    }
    XFree(data);
    return text;
}

} // namespace wordlark::fakes
