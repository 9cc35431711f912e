#include "platform/accessibility.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace wordlark {

namespace {

// A connection is opened for each question and closed again: a connection kept open would end the process
// through Xlib's error handler once the display server went away.
class XTestAccessibility final : public Accessibility {
public:
    bool isTrusted() const override {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return false;
        }
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        const bool available = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != 0;
        XCloseDisplay(display);
        return available;
    }

    void prompt() override {}

    std::optional<std::string> focusedRole() const override { return std::nullopt; }
};

} // namespace

std::unique_ptr<Accessibility> makeSystemAccessibility() {
    return std::make_unique<XTestAccessibility>();
}

} // namespace wordlark
