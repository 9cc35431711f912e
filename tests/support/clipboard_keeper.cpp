// A clipboard manager stand-in for the X test display: whenever another program owns the clipboard, it reads
// the text and takes the clipboard back with that same text, as clipboard managers do. Each line on standard
// input is copied as a text of its own, like another program copying something else. Prints "ready" once it
// watches the clipboard, and ends when standard input closes. Plain Xlib, so that taking the clipboard uses
// the server's current time and is never refused as older than the owner's.

#include "support/x11_selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

struct Atoms {
    Atom clipboard;
    Atom targets;
    Atom utf8;
    Atom property;
};

// Answers a request for the clipboard with the text held: its list of targets or the text as UTF-8.
void serve(Display* display, const XSelectionRequestEvent& request, const Atoms& atoms,
           const std::string& held) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    const Atom property = request.property != None ? request.property : request.target;
    if (request.target == atoms.targets) {
        Atom offered[] = {atoms.targets, atoms.utf8};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 2);
        reply.property = property;
    } else if (request.target == atoms.utf8) {
        XChangeProperty(display, request.requestor, property, atoms.utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(held.data()), static_cast<int>(held.size()));
        reply.property = property;
    }
    XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("clipboard keeper: no display\n", stderr);
        return 1;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atoms atoms{XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "TARGETS", False),
                      XInternAtom(display, "UTF8_STRING", False),
                      XInternAtom(display, "WORDLARK_KEPT", False)};
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);

    std::string held;
    std::string pending;
    // An owner that did not give its text is not asked again.
    Window unanswered = None;
    for (;;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        poll(&input, 1, 10);
        if ((input.revents & (POLLIN | POLLHUP)) != 0) {
            char buffer[4096];
            const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(count));
            for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
                held = pending.substr(0, end);
                pending.erase(0, end + 1);
                XSetSelectionOwner(display, atoms.clipboard, window, CurrentTime);
            }
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest) {
                serve(display, event.xselectionrequest, atoms, held);
            }
        }
        const Window owner = XGetSelectionOwner(display, atoms.clipboard);
        if (owner != None && owner != window && owner != unanswered) {
            const std::optional<std::string> text = wordlark::fakes::selectionText(
                display, window, atoms.clipboard, atoms.property, std::chrono::seconds(1));
            if (text && !text->empty()) {
                held = *text;
                XSetSelectionOwner(display, atoms.clipboard, window, CurrentTime);
            } else {
                unanswered = owner;
            }
        }
    }
    XCloseDisplay(display);
    return 0;
}
