#pragma once

#include <QString>
#include <memory>

namespace wordlark {

// Whether the program may watch the keyboard's events.
class InputMonitoringAccess {
public:
    virtual ~InputMonitoringAccess() = default;
    // Asks nothing of the user.
    virtual bool isGranted() const = 0;
    // May ask the user where the system can; gives the answer known now.
    virtual bool request() = 0;
};

// Granted when a keyboard under `deviceFolder` (its event* devices) can be opened for reading, which takes
// membership of the "input" group or root. With WORDLARK_KEYBOARD_DEVICES set, the devices it lists are
// judged instead (the ones the key events then read): granted when one of them can be read. The system
// cannot be asked, so `request` only looks again.
std::unique_ptr<InputMonitoringAccess>
makeSystemInputMonitoringAccess(const QString& deviceFolder = QStringLiteral("/dev/input"));

} // namespace wordlark
