#pragma once

#include <string_view>

namespace wordlark {

// Where this desktop tells which window is in front, and so whose key presses reach it.
enum class FrontWindowSource {
    // An X11 session: the X display names the active window and XTest reaches it.
    x11,
    // KDE Plasma on Wayland: a KWin script reports the active window.
    kwin,
    // Another Wayland compositor: the wlroots foreign-toplevel list, when the compositor offers it (GNOME's
    // does not, and then the window in front stays unknown).
    foreignToplevels,
};

// The values of WAYLAND_DISPLAY, XDG_SESSION_TYPE and XDG_CURRENT_DESKTOP (empty when unset).
struct SessionEnvironment {
    std::string_view waylandDisplay;
    std::string_view sessionType;
    std::string_view currentDesktop;
};

// In a Wayland session the X display (XWayland) sees only its own windows and may still name one of them
// as active while a Wayland window has the focus, so it is never asked there.
FrontWindowSource frontWindowSource(const SessionEnvironment& environment);

// The source for this process's environment.
FrontWindowSource currentFrontWindowSource();

} // namespace wordlark
