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

} // namespace wordlark
