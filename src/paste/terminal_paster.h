#pragma once

#include <array>
#include <string_view>

namespace wordlark::TerminalPaster {

// Where tmux is looked for, in this order; the first executable file wins.
inline constexpr std::array<std::string_view, 3> tmuxPaths = {
    "/opt/homebrew/bin/tmux",
    "/usr/local/bin/tmux",
    "/usr/bin/tmux",
};

} // namespace wordlark::TerminalPaster
