#include "platform/linux/floating_panel.h"

#include <QGuiApplication>
#include <QWindow>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <array>

namespace wordlark {

void keepOnEveryWorkspace(QWindow& window) {
    // Qt's own connection to the X server, so that the requests reach it in order with Qt's; none under
    // Wayland, where a client cannot ask for this.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return;
    }
    const auto id = static_cast<::Window>(window.winId());
    // The desktop number that means every desktop; Xlib hands 32-bit items as longs.
    const long everyDesktop = 0xFFFFFFFF;
    XChangeProperty(display, id, XInternAtom(display, "_NET_WM_DESKTOP", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&everyDesktop), 1);
    // Qt keeps states it finds on the window when it adds its own at the first show.
    const std::array<long, 3> states{
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_STICKY", False)),
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False)),
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False))};
    XChangeProperty(display, id, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    XFlush(display);
}

} // namespace wordlark
