/*
 * Chooses how to learn the active window from three environment values. currentFrontWindowSource
 * reads them from the process, and frontWindowSource decides from what it is given alone.
 */
#include "platform/linux/front_window_source.h"

#include <QByteArray>
#include <QtGlobal>

namespace wordlark {

FrontWindowSource frontWindowSource(const SessionEnvironment& environment) {
    if (environment.waylandDisplay.empty() && environment.sessionType != "wayland") {
        return FrontWindowSource::x11;
    }
    // A list of desktop names separated by colons, such as "KDE" or "ubuntu:GNOME".
    std::string_view desktops = environment.currentDesktop;
    // "ubuntu:GNOME" is tried as "ubuntu", then "GNOME", then runs empty and falls through to
    // foreignToplevels. Names must match whole, so "KDE-test" is not "KDE".
    while (!desktops.empty()) {
        const std::size_t colon = desktops.find(':');
        if (desktops.substr(0, colon) == "KDE") {
            return FrontWindowSource::kwin;
        }
        desktops = colon == std::string_view::npos ? std::string_view() : desktops.substr(colon + 1);
    }
    return FrontWindowSource::foreignToplevels;
}

FrontWindowSource currentFrontWindowSource() {
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    const QByteArray sessionType = qgetenv("XDG_SESSION_TYPE");
    const QByteArray currentDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    const auto view = [](const QByteArray& value) {
        return std::string_view(value.constData(), value.size());
    };
    // The views point into the three byte arrays above, which outlive this call.
    return frontWindowSource({view(waylandDisplay), view(sessionType), view(currentDesktop)});
}

} // namespace wordlark
