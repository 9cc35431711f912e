#pragma once

#include <filesystem>

namespace wordlark::fakes {

// Writes a whisper model file of the tiny model's dimensions with its mel filters and a vocabulary of
// ASCII characters and Hangul syllables, and no weights: the library loads it as an empty model whose weights
// are whatever memory held, so what it hears is not predictable, but every step of a hearing runs.
void writeTinyWhisperModel(const std::filesystem::path& file);

} // namespace wordlark::fakes
