#pragma once

#include "platform/workspace.h"

#include <X11/Xlib.h>
#include <optional>

namespace wordlark::X11 {

// A connection to the display of $DISPLAY for one question, closed again afterwards: a connection kept open
// would end the process through Xlib's error handler once the display server went away. While it is open,
// protocol errors (a window destroyed meanwhile) are counted instead of ending the process.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Null when the display cannot be opened.
    Display* display() const { return display_; }
    // Whether the server refused a request since the connection was opened; waits for its answers first.
    bool failed();

private:
    Display* display_;
    XErrorHandler previousHandler_;
};

// The window named by the root window's _NET_ACTIVE_WINDOW, with its process and identifier.
std::optional<FrontmostApplication> activeApplication(Connection& connection);

} // namespace wordlark::X11
