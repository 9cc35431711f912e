#pragma once

#include <filesystem>

namespace wordlark {

// A folder for this program's temporary files that only the current user can enter: inside
// $XDG_RUNTIME_DIR when that is usable, else a folder of ours in the system temporary directory, created
// with mode 0700 and checked to belong to us (a folder another user planted there is refused). Created on
// demand. Throws std::filesystem::filesystem_error when no such folder can be had.
std::filesystem::path userTemporaryFolder();

} // namespace wordlark
