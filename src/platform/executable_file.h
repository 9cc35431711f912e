#pragma once

#include <string>

namespace wordlark {

// Whether `path` names a regular file (after following links) that this user may execute: how the outside
// programs (agents, tmux, whisper-cli) are found on their search paths.
bool isExecutableFile(const std::string& path);

} // namespace wordlark
