/*
 * Posts key presses through a uinput keyboard. postKey has keyStrokes turn a key and its flags
 * into a complete list of records, then writes them in order to the KeyWriter. The writer is
 * opened at construction; while there is none, isTrusted and postKey each try again through
 * writer(). Once made, it is kept for the life of the object, even if a write fails.
 */
#include "platform/linux/virtual_keyboard.h"

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>
#include <string>
#include <utility>

namespace wordlark {

namespace {

// A key missing here makes keyStrokes answer none, so postKey returns false before a single record
// is written. A new key is added in this switch.
std::optional<unsigned> keyCode(std::uint16_t key) {
    switch (key) {
    case MacKey::v:
        return KEY_V;
    case MacKey::returnKey:
        return KEY_ENTER;
    default:
        return std::nullopt;
    }
}

// The modifier keys to hold, in the order they go down.
std::vector<unsigned> modifierCodes(std::uint64_t flags) {
    std::vector<unsigned> codes;
    // Command and control share one key, so with both flags set it is still listed once and gets
    // one press and one release. Flags not tested in this function are ignored.
    if ((flags & (KeyFlags::command | KeyFlags::control)) != 0) {
        codes.push_back(KEY_LEFTCTRL);
    }
    if ((flags & KeyFlags::shift) != 0) {
        codes.push_back(KEY_LEFTSHIFT);
    }
    if ((flags & KeyFlags::option) != 0) {
        codes.push_back(KEY_LEFTALT);
    }
    return codes;
}

// Owns the uinput device: destroying the writer removes the keyboard from the system. Copying is
// deleted because two owners would destroy the same device twice.
class UinputKeyWriter final : public KeyWriter {
public:
    explicit UinputKeyWriter(libevdev_uinput* device) : device_(device) {}
    ~UinputKeyWriter() override { libevdev_uinput_destroy(device_); }
    UinputKeyWriter(const UinputKeyWriter&) = delete;
    UinputKeyWriter& operator=(const UinputKeyWriter&) = delete;

    bool write(const KeyRecord& record) override {
        return libevdev_uinput_write_event(device_, record.type, record.code, record.value) == 0;
    }

private:
    libevdev_uinput* device_;
};

class VirtualKeyboardAccessibility final : public Accessibility {
public:
    explicit VirtualKeyboardAccessibility(std::function<std::unique_ptr<KeyWriter>()> open)
        : open_(std::move(open)), writer_(open_()) {}

    bool isTrusted() const override { return writer() != nullptr; }

    void prompt() override {}

    std::optional<std::string> focusedRole() const override { return std::nullopt; }

    bool postKey(std::uint16_t key, std::uint64_t flags) override {
        const std::optional<std::vector<KeyRecord>> strokes = keyStrokes(key, flags);
        KeyWriter* device = writer();
        if (!strokes || device == nullptr) {
            return false;
        }
        // Every record is written even after a refusal, so that no modifier is left held down.
        bool posted = true;
        for (const KeyRecord& record : *strokes) {
            // The write stands to the left of && so that it still runs once posted is false; the
            // other way round, the first refusal would skip the remaining releases.
            posted = device->write(record) && posted;
        }
        return posted;
    }

private:
    // Asking can create the device, even from the const isTrusted(), which is why writer_ is
    // mutable.
    KeyWriter* writer() const {
        if (!writer_) {
            writer_ = open_();
        }
        return writer_.get();
    }

    // Has to stay declared before writer_: members are initialised in declaration order, and the
    // constructor calls this one to fill writer_.
    std::function<std::unique_ptr<KeyWriter>()> open_;
    mutable std::unique_ptr<KeyWriter> writer_;
};

} // namespace

bool isVirtualKeyboard(const libevdev* device) {
    const char* name = libevdev_get_name(device);
    return name != nullptr && name == virtualKeyboardName;
}

std::optional<std::vector<KeyRecord>> keyStrokes(std::uint16_t key, std::uint64_t flags) {
    const std::optional<unsigned> code = keyCode(key);
    if (!code) {
        return std::nullopt;
    }
    const std::vector<unsigned> modifiers = modifierCodes(flags);
    // V with command gives eight records: Control down, V down, V up, Control up, each followed by
    // its report.
    std::vector<KeyRecord> records;
    const auto change = [&records](unsigned changed, int value) {
        records.push_back({EV_KEY, changed, value});
        records.push_back({EV_SYN, SYN_REPORT, 0});
    };
    for (const unsigned modifier : modifiers) {
        change(modifier, 1);
    }
    change(*code, 1);
    change(*code, 0);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        change(*modifier, 0);
    }
    return records;
}

std::unique_ptr<KeyWriter> makeUinputKeyWriter() {
    libevdev* prototype = libevdev_new();
    libevdev_set_name(prototype, std::string(virtualKeyboardName).c_str());
    libevdev_enable_event_type(prototype, EV_KEY);
    // The whole main block of keys: a device with only the few keys posted is not taken for a keyboard.
    for (unsigned code = KEY_ESC; code <= KEY_MICMUTE; ++code) {
        // The kernel drops events whose code the device did not declare, so this range has to
        // cover every code from keyCode and modifierCodes.
        libevdev_enable_event_code(prototype, EV_KEY, code, nullptr);
    }
    libevdev_uinput* device = nullptr;
    // In managed mode libevdev opens the uinput node itself and closes it when the device is
    // destroyed, so there is no descriptor to keep. The prototype only describes the keyboard and
    // is freed on success and failure alike.
    const int status = libevdev_uinput_create_from_device(prototype, LIBEVDEV_UINPUT_OPEN_MANAGED, &device);
    libevdev_free(prototype);
    if (status != 0) {
        return nullptr;
    }
    return std::make_unique<UinputKeyWriter>(device);
}

std::unique_ptr<Accessibility>
makeVirtualKeyboardAccessibility(std::function<std::unique_ptr<KeyWriter>()> open) {
    return std::make_unique<VirtualKeyboardAccessibility>(std::move(open));
}

} // namespace wordlark
