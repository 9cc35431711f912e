#pragma once

#include "platform/accessibility.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct libevdev;

namespace wordlark {

// The name of the keyboard this program makes through uinput, by which its own key monitor leaves it alone.
inline constexpr std::string_view virtualKeyboardName = "Wordlark virtual keyboard";

// Whether an evdev device is this program's virtual keyboard.
bool isVirtualKeyboard(const libevdev* device);

// One evdev record, without its time (the kernel stamps it).
struct KeyRecord {
    unsigned type = 0;
    unsigned code = 0;
    int value = 0;

    bool operator==(const KeyRecord&) const = default;
};

// The records that press `key` with the modifiers of `flags` held, then release everything: the modifiers go
// down first and come up last, and every change is closed by a report, as a real keyboard sends them.
// Command is the Control of this system's shortcuts. None for a key the virtual keyboard does not post.
std::optional<std::vector<KeyRecord>> keyStrokes(std::uint16_t key, std::uint64_t flags);

// The device the virtual keyboard's records go to.
class KeyWriter {
public:
    virtual ~KeyWriter() = default;
    // False when the device refused the record.
    virtual bool write(const KeyRecord& record) = 0;
};

// A keyboard made through /dev/uinput (writable for the "input" group by the package's udev rule); none when
// it cannot be made.
std::unique_ptr<KeyWriter> makeUinputKeyWriter();

// Posts keys through a virtual keyboard, which a Wayland compositor takes as one more keyboard: its keys go
// to the focused window, Wayland's or XWayland's alike. `open` makes the device; it is made at once, since a
// compositor needs a moment to take a new keyboard in, and again at each later question while it could not
// be made. Trusted while the device exists. Focused roles are not readable.
std::unique_ptr<Accessibility>
makeVirtualKeyboardAccessibility(std::function<std::unique_ptr<KeyWriter>()> open = makeUinputKeyWriter);

} // namespace wordlark
