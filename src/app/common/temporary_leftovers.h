#pragma once

#include <filesystem>

namespace wordlark::TemporaryLeftovers {

// Removes from `folder`, this program's private temporary folder, what a run that ended without cleaning
// up left there: the recogniser's audio copies and the Codex run folders. Only one copy of the program runs,
// so at its start none of them is in use. Throws std::filesystem::filesystem_error.
void remove(const std::filesystem::path& folder);

} // namespace wordlark::TemporaryLeftovers
