#pragma once

#include <filesystem>

namespace wordlark::RecordingsFolder {

// The folder of the recordings, "recordings" inside the user's private temporary folder. Not created here
// (the recorder creates it when a recording starts). Throws std::filesystem::filesystem_error when no
// private temporary folder can be had.
std::filesystem::path path();

// A new recording file in `folder`: a fresh random UUID in upper case followed by ".m4a".
std::filesystem::path newRecording(const std::filesystem::path& folder);

// Removes `folder` with everything in it, if it exists: the recordings left by an earlier run. Throws
// std::filesystem::filesystem_error.
void removeLeftovers(const std::filesystem::path& folder);

} // namespace wordlark::RecordingsFolder
