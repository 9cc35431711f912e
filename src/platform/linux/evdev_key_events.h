#pragma once

#include "platform/key_events.h"

#include <QFileSystemWatcher>
#include <linux/input-event-codes.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// The evdev code of a keyboard key's name, such as "KEY_FN" or "KEY_RIGHTCTRL"; none for any other name.
std::optional<unsigned> evdevKeyCode(std::string_view name);

// The device paths listed in WORDLARK_KEYBOARD_DEVICES, separated by colons, empty pieces dropped; none when
// the variable is unset or lists nothing.
std::optional<std::vector<std::string>> keyboardDevicesFromEnvironment();

// Reads `input_event` records from keyboard devices on the main thread through socket notifiers, without
// grabbing them, and translates them into mac key events. `fnKey`, the evdev code of the key that plays
// the fn key (most PC keyboards send nothing for their fn key), is reported as the fn key; the real fn key,
// when another key plays it, is an ordinary key. The key playing fn may change while reading.
class EvdevKeyEvents final : public KeyEvents {
public:
    // Every readable keyboard under /dev/input, and those that appear there later.
    explicit EvdevKeyEvents(unsigned fnKey = KEY_FN);
    // Exactly these paths: evdev devices, or FIFOs and files of `input_event` records. None is looked for
    // later.
    explicit EvdevKeyEvents(std::vector<std::string> devicePaths, unsigned fnKey = KEY_FN);
    ~EvdevKeyEvents() override;

    bool start(Handler handler) override;
    void stop() override;
    bool setFnKey(const std::string& key) override;
    void listenForKey(KeyHandler handler) override;

    // The paths being read now, one entry per open reader.
    std::vector<std::string> openDevices() const;

private:
    struct Device;

    void openAvailableDevices();
    void open(const std::string& path);
    void readFrom(Device* device);
    // Each gives false when the source ended or failed; `firstPress` is the first key that went down.
    bool readRecords(Device& device, std::vector<KeyEvent>& events, std::optional<unsigned>& firstPress);
    bool readEvdev(Device& device, std::vector<KeyEvent>& events, std::optional<unsigned>& firstPress);

    // Absent when scanning /dev/input.
    std::optional<std::vector<std::string>> devicePaths_;
    unsigned fnKey_;
    bool started_ = false;
    Handler handler_;
    KeyHandler keyHandler_;
    std::vector<std::unique_ptr<Device>> devices_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    // The fn key is a modifier: it is held across devices, as the system's flags are.
    bool fnHeld_ = false;
};

} // namespace wordlark
