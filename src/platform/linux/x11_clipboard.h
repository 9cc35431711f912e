#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace wordlark::X11 {

// The clipboard's text as UTF-8, asked of its owner on a connection of our own to the display of $DISPLAY,
// so that the program's main connection never waits on another program. None when nobody owns the
// clipboard, the owner refuses or offers no UTF-8 text, the display cannot be reached, or no answer comes
// within `limit`. Blocks for up to `limit`: call it off the main thread.
std::optional<std::string> clipboardText(std::chrono::milliseconds limit);

} // namespace wordlark::X11
