/*
 * Checks, row by row, which window source is chosen from three strings of the session environment;
 * a failing row prints its name.
 */
#include "platform/linux/front_window_source.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

TEST(FrontWindowSource, TheXDisplayIsAskedOnlyOutsideAWaylandSession) {
    struct Case {
        const char* name;
        SessionEnvironment environment;
        FrontWindowSource expected;
    };
    // The strings are the Wayland socket, the session type and the desktop name. The desktop name
    // is compared by whole entries between colons: "Custom:KDE" holds KDE and gives kwin, while
    // "KDEish:XKDE" does not and falls to foreignToplevels. It only matters under Wayland, as
    // Plasma on X11 still gives x11.
    const Case cases[] = {
        {"X11 session", {"", "x11", "GNOME"}, FrontWindowSource::x11},
        {"nothing set", {"", "", ""}, FrontWindowSource::x11},
        {"Wayland socket named", {"wayland-0", "", ""}, FrontWindowSource::foreignToplevels},
        {"session type only", {"", "wayland", "sway"}, FrontWindowSource::foreignToplevels},
        {"GNOME on Wayland", {"wayland-0", "wayland", "ubuntu:GNOME"}, FrontWindowSource::foreignToplevels},
        {"Plasma on Wayland", {"wayland-0", "wayland", "KDE"}, FrontWindowSource::kwin},
        {"Plasma among several names", {"wayland-0", "wayland", "Custom:KDE"}, FrontWindowSource::kwin},
        {"Plasma on X11", {"", "x11", "KDE"}, FrontWindowSource::x11},
        {"a name that only contains KDE",
         {"wayland-0", "wayland", "KDEish:XKDE"},
         FrontWindowSource::foreignToplevels},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frontWindowSource(c.environment), c.expected) << c.name;
    }
}

} // namespace
} // namespace wordlark
