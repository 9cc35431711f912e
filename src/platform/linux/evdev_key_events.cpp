#include "platform/linux/evdev_key_events.h"

#include "platform/linux/system.h"
#include "platform/linux/virtual_keyboard.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace wordlark {

namespace {

const QString deviceFolder = QStringLiteral("/dev/input");

struct KeyCodePair {
    unsigned evdev;
    std::uint16_t mac;
};

// The fn key and the modifiers; their presses and releases become flags-changed events.
constexpr std::uint16_t fnKeyCode = 63;
constexpr auto modifierKeys = std::to_array<KeyCodePair>({
    {KEY_LEFTSHIFT, 56},
    {KEY_RIGHTSHIFT, 60},
    {KEY_LEFTCTRL, 59},
    {KEY_RIGHTCTRL, 62},
    {KEY_LEFTALT, 58},
    {KEY_RIGHTALT, 61},
    {KEY_LEFTMETA, 55},
    {KEY_RIGHTMETA, 54},
    {KEY_CAPSLOCK, 57},
});

// The common keys at their places on a mac keyboard (ANSI codes, the ISO and JIS extras, and the PC keys
// that mac keyboards put elsewhere: Print Screen, Scroll Lock and Pause as F13 to F15, Insert as Help).
constexpr auto otherKeys = std::to_array<KeyCodePair>({
    {KEY_A, 0},
    {KEY_S, 1},
    {KEY_D, 2},
    {KEY_F, 3},
    {KEY_H, 4},
    {KEY_G, 5},
    {KEY_Z, 6},
    {KEY_X, 7},
    {KEY_C, 8},
    {KEY_V, 9},
    {KEY_102ND, 10},
    {KEY_B, 11},
    {KEY_Q, 12},
    {KEY_W, 13},
    {KEY_E, 14},
    {KEY_R, 15},
    {KEY_Y, 16},
    {KEY_T, 17},
    {KEY_1, 18},
    {KEY_2, 19},
    {KEY_3, 20},
    {KEY_4, 21},
    {KEY_6, 22},
    {KEY_5, 23},
    {KEY_EQUAL, 24},
    {KEY_9, 25},
    {KEY_7, 26},
    {KEY_MINUS, 27},
    {KEY_8, 28},
    {KEY_0, 29},
    {KEY_RIGHTBRACE, 30},
    {KEY_O, 31},
    {KEY_U, 32},
    {KEY_LEFTBRACE, 33},
    {KEY_I, 34},
    {KEY_P, 35},
    {KEY_ENTER, 36},
    {KEY_L, 37},
    {KEY_J, 38},
    {KEY_APOSTROPHE, 39},
    {KEY_K, 40},
    {KEY_SEMICOLON, 41},
    {KEY_BACKSLASH, 42},
    {KEY_COMMA, 43},
    {KEY_SLASH, 44},
    {KEY_N, 45},
    {KEY_M, 46},
    {KEY_DOT, 47},
    {KEY_TAB, 48},
    {KEY_SPACE, 49},
    {KEY_GRAVE, 50},
    {KEY_BACKSPACE, 51},
    {KEY_ESC, 53},
    {KEY_F17, 64},
    {KEY_KPDOT, 65},
    {KEY_KPASTERISK, 67},
    {KEY_KPPLUS, 69},
    {KEY_VOLUMEUP, 72},
    {KEY_VOLUMEDOWN, 73},
    {KEY_MUTE, 74},
    {KEY_KPSLASH, 75},
    {KEY_KPENTER, 76},
    {KEY_KPMINUS, 78},
    {KEY_F18, 79},
    {KEY_F19, 80},
    {KEY_KPEQUAL, 81},
    {KEY_KP0, 82},
    {KEY_KP1, 83},
    {KEY_KP2, 84},
    {KEY_KP3, 85},
    {KEY_KP4, 86},
    {KEY_KP5, 87},
    {KEY_KP6, 88},
    {KEY_KP7, 89},
    {KEY_F20, 90},
    {KEY_KP8, 91},
    {KEY_KP9, 92},
    {KEY_YEN, 93},
    {KEY_RO, 94},
    {KEY_KPJPCOMMA, 95},
    {KEY_F5, 96},
    {KEY_F6, 97},
    {KEY_F7, 98},
    {KEY_F3, 99},
    {KEY_F8, 100},
    {KEY_F9, 101},
    {KEY_MUHENKAN, 102},
    {KEY_F11, 103},
    {KEY_HENKAN, 104},
    {KEY_F13, 105},
    {KEY_F16, 106},
    {KEY_F14, 107},
    {KEY_F10, 109},
    {KEY_COMPOSE, 110},
    {KEY_F12, 111},
    {KEY_F15, 113},
    {KEY_INSERT, 114},
    {KEY_HOME, 115},
    {KEY_PAGEUP, 116},
    {KEY_DELETE, 117},
    {KEY_F4, 118},
    {KEY_END, 119},
    {KEY_F2, 120},
    {KEY_PAGEDOWN, 121},
    {KEY_F1, 122},
    {KEY_LEFT, 123},
    {KEY_RIGHT, 124},
    {KEY_DOWN, 125},
    {KEY_UP, 126},
    {KEY_NUMLOCK, 71},
    {KEY_KPCOMMA, 95},
    {KEY_SYSRQ, 105},
    {KEY_SCROLLLOCK, 107},
    {KEY_PAUSE, 113},
    {KEY_HELP, 114},
});

// Keys without a mac counterpart are still other keys; this code is none of the fn key's.
constexpr std::uint16_t unknownKeyCode = 0xFFFF;

std::optional<std::uint16_t> lookUp(const auto& table, unsigned code) {
    const auto found =
        std::find_if(table.begin(), table.end(), [code](const auto& pair) { return pair.evdev == code; });
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->mac;
}

// Keyboard keys, as opposed to the buttons of mice, pads and joysticks that share the key event type.
bool isKeyboardKey(unsigned code) {
    return code < BTN_MISC || (code >= KEY_OK && code < BTN_DPAD_UP);
}

// Keyboards, and pedals or pads that have the key playing fn.
bool isKeyboard(const libevdev* device, unsigned fnKey) {
    return libevdev_has_event_code(device, EV_KEY, KEY_A) ||
           libevdev_has_event_code(device, EV_KEY, KEY_FN) || libevdev_has_event_code(device, EV_KEY, fnKey);
}

void translate(const input_event& record, unsigned fnKey, bool& fnHeld, std::vector<KeyEvent>& events,
               std::optional<unsigned>& firstPress) {
    if (record.type != EV_KEY || !isKeyboardKey(record.code)) {
        return;
    }
    // 0 is a release, 1 a press, 2 an automatic repeat; repeats are not new presses.
    if (record.value != 0 && record.value != 1) {
        return;
    }
    const bool down = record.value == 1;
    if (down && !firstPress) {
        firstPress = record.code;
    }
    if (record.code == fnKey) {
        fnHeld = down;
        events.push_back({KeyEventType::flagsChanged, fnKeyCode, fnHeld});
    } else if (const auto modifier = lookUp(modifierKeys, record.code)) {
        events.push_back({KeyEventType::flagsChanged, *modifier, fnHeld});
    } else if (down) {
        events.push_back(
            {KeyEventType::keyDown, lookUp(otherKeys, record.code).value_or(unknownKeyCode), fnHeld});
    }
}

} // namespace

struct EvdevKeyEvents::Device {
    std::string path;
    int descriptor = -1;
    // Absent for FIFOs and files, which are read as plain records.
    libevdev* evdev = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
    // Bytes of a record not yet complete.
    std::vector<char> partial;
    // After a drop report, the rest of that frame is stale.
    bool skippingFrame = false;

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    ~Device() {
        // The notifier may be the sender of the signal being handled now, so it goes later; disabled first
        // so that it never watches the descriptor closed below.
        if (notifier) {
            notifier->setEnabled(false);
            notifier.release()->deleteLater();
        }
        if (evdev != nullptr) {
            libevdev_free(evdev);
        }
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
};

std::optional<unsigned> evdevKeyCode(std::string_view name) {
    const int code = libevdev_event_code_from_name_n(EV_KEY, name.data(), name.size());
    if (code < 0 || !isKeyboardKey(static_cast<unsigned>(code))) {
        return std::nullopt;
    }
    return static_cast<unsigned>(code);
}

std::optional<std::vector<std::string>> keyboardDevicesFromEnvironment() {
    const QByteArray listed = qgetenv("WORDLARK_KEYBOARD_DEVICES");
    std::vector<std::string> paths;
    for (const QByteArray& path : listed.split(':')) {
        if (!path.isEmpty()) {
            paths.push_back(path.toStdString());
        }
    }
    if (paths.empty()) {
        return std::nullopt;
    }
    return paths;
}

EvdevKeyEvents::EvdevKeyEvents(unsigned fnKey) : fnKey_(fnKey) {}

EvdevKeyEvents::EvdevKeyEvents(std::vector<std::string> devicePaths, unsigned fnKey)
    : devicePaths_(std::move(devicePaths)), fnKey_(fnKey) {}

EvdevKeyEvents::~EvdevKeyEvents() = default;

bool EvdevKeyEvents::start(Handler handler) {
    if (started_) {
        return true;
    }
    openAvailableDevices();
    if (devices_.empty()) {
        return false;
    }
    started_ = true;
    handler_ = std::move(handler);
    if (!devicePaths_) {
        watcher_ = std::make_unique<QFileSystemWatcher>(QStringList{deviceFolder});
        QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, watcher_.get(),
                         [this] { openAvailableDevices(); });
    }
    return true;
}

void EvdevKeyEvents::stop() {
    started_ = false;
    handler_ = nullptr;
    keyHandler_ = nullptr;
    watcher_.reset();
    devices_.clear();
}

bool EvdevKeyEvents::setFnKey(const std::string& key) {
    const std::optional<unsigned> code = evdevKeyCode(key);
    if (!code) {
        return false;
    }
    if (*code != fnKey_) {
        fnKey_ = *code;
        // A release of the old key would never come as the fn key's.
        fnHeld_ = false;
        // A pad or pedal that has only the new key is a keyboard now.
        if (started_ && !devicePaths_) {
            openAvailableDevices();
        }
    }
    return true;
}

void EvdevKeyEvents::listenForKey(KeyHandler handler) {
    keyHandler_ = std::move(handler);
}

std::vector<std::string> EvdevKeyEvents::openDevices() const {
    std::vector<std::string> paths;
    for (const auto& device : devices_) {
        paths.push_back(device->path);
    }
    return paths;
}

void EvdevKeyEvents::openAvailableDevices() {
    if (devicePaths_) {
        for (const std::string& path : *devicePaths_) {
            open(path);
        }
        return;
    }
    const QDir folder(deviceFolder);
    for (const QString& name : folder.entryList({QStringLiteral("event*")}, QDir::System | QDir::Files)) {
        const std::string path = QFile::encodeName(folder.filePath(name)).toStdString();
        const bool alreadyOpen = std::any_of(devices_.begin(), devices_.end(),
                                             [&](const auto& device) { return device->path == path; });
        if (!alreadyOpen) {
            open(path);
        }
    }
}

void EvdevKeyEvents::open(const std::string& path) {
    auto device = std::make_unique<Device>();
    device->path = path;
    // Close-on-exec: child processes (tmux, the agents) must not inherit the keyboards.
    device->descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (device->descriptor < 0) {
        return;
    }
    struct stat status {};
    if (::fstat(device->descriptor, &status) != 0) {
        return;
    }
    if (S_ISCHR(status.st_mode)) {
        if (libevdev_new_from_fd(device->descriptor, &device->evdev) < 0) {
            return;
        }
        // When scanning, mice, buttons and sensors are left alone; named paths are read whatever they are.
        if (!devicePaths_ && !isKeyboard(device->evdev, fnKey_)) {
            return;
        }
        // The keys this program posts itself are not the user's: its Control would spoil a clean fn press.
        if (!devicePaths_ && isVirtualKeyboard(device->evdev)) {
            return;
        }
    } else if (!devicePaths_ || !(S_ISFIFO(status.st_mode) || S_ISREG(status.st_mode))) {
        return;
    }
    device->notifier = std::make_unique<QSocketNotifier>(device->descriptor, QSocketNotifier::Read);
    Device* raw = device.get();
    QObject::connect(device->notifier.get(), &QSocketNotifier::activated, device->notifier.get(),
                     [this, raw] { readFrom(raw); });
    devices_.push_back(std::move(device));
}

void EvdevKeyEvents::readFrom(Device* device) {
    std::vector<KeyEvent> events;
    std::optional<unsigned> firstPress;
    const bool stillOpen = device->evdev != nullptr ? readEvdev(*device, events, firstPress)
                                                    : readRecords(*device, events, firstPress);
    if (!stillOpen) {
        // Unplugged, or the FIFO's writer went away; a device that comes back is found by the watcher.
        std::erase_if(devices_, [device](const auto& each) { return each.get() == device; });
    }
    // The handler may stop watching; it is then not called again.
    const Handler handler = handler_;
    for (const KeyEvent& event : events) {
        if (!started_) {
            break;
        }
        handler(event);
    }
    // After the events, so that a monitor still waiting for the key sees its own press as part of the wait.
    const char* name = firstPress ? libevdev_event_code_get_name(EV_KEY, *firstPress) : nullptr;
    if (started_ && name != nullptr && keyHandler_) {
        const KeyHandler keyHandler = std::exchange(keyHandler_, nullptr);
        keyHandler(name);
    }
}

// FIFOs and files hold plain records; a drop report makes the rest of its frame stale, as on a device.
bool EvdevKeyEvents::readRecords(Device& device, std::vector<KeyEvent>& events,
                                 std::optional<unsigned>& firstPress) {
    std::array<char, 64 * sizeof(input_event)> buffer{};
    for (;;) {
        const ssize_t count = ::read(device.descriptor, buffer.data(), buffer.size());
        if (count == 0) {
            return false;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno == EAGAIN;
        }
        device.partial.insert(device.partial.end(), buffer.data(), buffer.data() + count);
        std::size_t used = 0;
        for (; device.partial.size() - used >= sizeof(input_event); used += sizeof(input_event)) {
            input_event record{};
            std::memcpy(&record, device.partial.data() + used, sizeof(input_event));
            if (record.type == EV_SYN && record.code == SYN_DROPPED) {
                device.skippingFrame = true;
                events.push_back({KeyEventType::eventsLost, 0, fnHeld_});
            } else if (device.skippingFrame) {
                device.skippingFrame = !(record.type == EV_SYN && record.code == SYN_REPORT);
            } else {
                translate(record, fnKey_, fnHeld_, events, firstPress);
            }
        }
        device.partial.erase(device.partial.begin(),
                             device.partial.begin() + static_cast<std::ptrdiff_t>(used));
    }
}

// libevdev turns a kernel buffer overflow into a resynchronisation: the key changes missed in between
// arrive as sync events after the drop report.
bool EvdevKeyEvents::readEvdev(Device& device, std::vector<KeyEvent>& events,
                               std::optional<unsigned>& firstPress) {
    unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;) {
        input_event record{};
        const int status = libevdev_next_event(device.evdev, flags, &record);
        if (status == LIBEVDEV_READ_STATUS_SYNC && flags == LIBEVDEV_READ_FLAG_NORMAL) {
            events.push_back({KeyEventType::eventsLost, 0, fnHeld_});
            flags = LIBEVDEV_READ_FLAG_SYNC;
        } else if (status == LIBEVDEV_READ_STATUS_SYNC || status == LIBEVDEV_READ_STATUS_SUCCESS) {
            translate(record, fnKey_, fnHeld_, events, firstPress);
        } else if (status == -EAGAIN && flags == LIBEVDEV_READ_FLAG_SYNC) {
            flags = LIBEVDEV_READ_FLAG_NORMAL;
        } else if (status != -EINTR) {
            // -EAGAIN: all read; anything else (-ENODEV when unplugged) ends the device.
            return status == -EAGAIN;
        }
    }
}

std::unique_ptr<KeyEvents> makeSystemKeyEvents(const std::string& hotkeyKey, Log& log) {
    std::optional<unsigned> fnKey = evdevKeyCode(hotkeyKey);
    if (!fnKey) {
        Logger(log, "hotkey").error("단축키로 고른 " + hotkeyKey + "라는 키가 없어 KEY_FN을 쓴다");
        fnKey = KEY_FN;
    }
    if (auto devices = keyboardDevicesFromEnvironment()) {
        return std::make_unique<EvdevKeyEvents>(std::move(*devices), *fnKey);
    }
    return std::make_unique<EvdevKeyEvents>(*fnKey);
}

} // namespace wordlark
