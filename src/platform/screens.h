#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

namespace wordlark {

// One display, in the desktop's logical coordinates (top-down).
struct ScreenArea {
    QRect frame;
    // The frame less the bars and panels the desktop keeps on it.
    QRect available;
    // The camera housing at the top edge; empty where screens have none.
    QSize notch;
    bool primary = false;
};

// The displays and the pointer, for placing the island.
class Screens {
public:
    virtual ~Screens() = default;
    // In the order the desktop lists them.
    virtual std::vector<ScreenArea> screens() const = 0;
    virtual QPoint pointer() const = 0;
    // Calls `changed` on the main thread, once the change has settled, whenever a display is connected or
    // removed, the primary display changes or a display's frame or available area changes. Replaces the
    // callback given before.
    virtual void watch(std::function<void()> changed) = 0;
};

} // namespace wordlark
