#pragma once

#include <filesystem>
#include <string>

namespace wordlark {

// A folder for this program's temporary files that only the current user can enter, one for each HOME:
// copies with different homes run side by side, and each must clear only what its own earlier runs left.
// It is a folder named by `homeTag($HOME)` inside $XDG_RUNTIME_DIR's "Wordlark" when that is usable, else
// inside a folder of ours in the system temporary directory; each level is created with mode 0700 and
// checked to belong to us (a folder another user planted there is refused). Created on demand. Throws
// std::filesystem::filesystem_error when no such folder can be had.
std::filesystem::path userTemporaryFolder();

// A short name that differs for each home path: FNV-1a of the path, in hexadecimal.
std::string homeTag(const std::string& home);

} // namespace wordlark
