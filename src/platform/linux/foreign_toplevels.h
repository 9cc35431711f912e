#pragma once

#include "platform/workspace.h"

#include <chrono>
#include <optional>

namespace wordlark {

// The toplevel that the compositor of $WAYLAND_DISPLAY marks as activated in its foreign-toplevel list,
// with its app id as the identifier; the list names no processes. None when no compositor answers within
// `timeLimit`, it offers no such list (GNOME's does not), or no toplevel is active.
std::optional<FrontmostApplication>
activeForeignToplevel(std::chrono::milliseconds timeLimit = std::chrono::milliseconds(500));

} // namespace wordlark
