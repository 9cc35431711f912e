// A clipboard owner that never answers, for the X test display: it takes the clipboard, prints "ready" and
// then never reads the requests the display server sends it, like a program that hangs. Ends when standard
// input closes.

#include <X11/Xlib.h>
#include <cstdio>
#include <unistd.h>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("silent clipboard owner: no display\n", stderr);
        return 1;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSync(display, False);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fputs("silent clipboard owner: the clipboard was not taken\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    char buffer[256];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    XCloseDisplay(display);
    return 0;
}
