/*
 * Sends key presses to other windows, through XTest when the front window source is X11 and
 * through the virtual keyboard otherwise. On the X11 side a mac key code and its flags become key
 * symbols, then key codes of the server's current layout, then a run of fake events. The class
 * keeps no state: each call makes its own connection and checks for the extension again.
 */
#include "platform/accessibility.h"

#include "platform/linux/front_window_source.h"
#include "platform/linux/system.h"
#include "platform/linux/virtual_keyboard.h"
#include "platform/linux/x11_display.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <vector>

namespace wordlark {

namespace {

// A key that is not listed here makes postKey give false before anything is pressed.
std::optional<KeySym> keySymbol(std::uint16_t key) {
    switch (key) {
    case MacKey::v:
        return XK_v;
    case MacKey::returnKey:
        return XK_Return;
    default:
        return std::nullopt;
    }
}

// The modifier keys to hold, in the order they go down. Command is the Control of this system's shortcuts.
std::vector<KeySym> modifierSymbols(std::uint64_t flags) {
    std::vector<KeySym> symbols;
    // One test for both flags, so Command and Control together still press Control only once.
    if ((flags & (KeyFlags::command | KeyFlags::control)) != 0) {
        symbols.push_back(XK_Control_L);
    }
    if ((flags & KeyFlags::shift) != 0) {
        symbols.push_back(XK_Shift_L);
    }
    if ((flags & KeyFlags::option) != 0) {
        symbols.push_back(XK_Alt_L);
    }
    return symbols;
}

class XTestAccessibility final : public Accessibility {
public:
    bool isTrusted() const override {
        X11::Connection connection;
        return connection.display() != nullptr && hasXTest(connection.display());
    }

    // Nothing to ask for: isTrusted depends on the display and its extension, not on a permission
    // the user could grant.
    void prompt() override {}

    std::optional<std::string> focusedRole() const override { return std::nullopt; }

    bool postKey(std::uint16_t key, std::uint64_t flags) override {
        X11::Connection connection;
        Display* display = connection.display();
        const std::optional<KeySym> symbol = keySymbol(key);
        if (display == nullptr || !symbol || !hasXTest(display)) {
            return false;
        }
        std::vector<KeyCode> modifiers;
        for (const KeySym modifier : modifierSymbols(flags)) {
            modifiers.push_back(XKeysymToKeycode(display, modifier));
        }
        const KeyCode code = XKeysymToKeycode(display, *symbol);
        // Code 0 means that no key of the layout has the symbol. All codes are checked before the
        // first press, because giving up halfway would leave a modifier held down.
        if (code == 0 || std::find(modifiers.begin(), modifiers.end(), KeyCode{0}) != modifiers.end()) {
            return false;
        }
        bool posted = true;
        for (const KeyCode modifier : modifiers) {
            // The call stands before `&& posted` so that an earlier failure does not skip it;
            // otherwise a key already down might miss its release.
            posted = XTestFakeKeyEvent(display, modifier, True, CurrentTime) != 0 && posted;
        }
        posted = XTestFakeKeyEvent(display, code, True, CurrentTime) != 0 && posted;
        posted = XTestFakeKeyEvent(display, code, False, CurrentTime) != 0 && posted;
        // Released in reverse order: Command and Shift with v give Control, Shift and v down, then
        // v, Shift and Control up.
        for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
            posted = XTestFakeKeyEvent(display, *modifier, False, CurrentTime) != 0 && posted;
        }
        // A nonzero result from XTest only means the request was handed to Xlib, so the connection
        // is asked as well.
        return !connection.failed() && posted;
    }

private:
    // The query demands all four outputs, but only its result matters here.
    static bool hasXTest(Display* display) {
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != 0;
    }
};

} // namespace

std::unique_ptr<Accessibility> makeSystemAccessibility() {
    // XTest reaches only the X server's own windows, which in a Wayland session are XWayland's.
    if (currentFrontWindowSource() == FrontWindowSource::x11) {
        return std::make_unique<XTestAccessibility>();
    }
    return makeVirtualKeyboardAccessibility();
}

} // namespace wordlark
