#pragma once

#include <filesystem>

namespace wordlark::SpeechAudio {

// Decodes the recording at `from` and writes it to `to` as a 16 kHz mono 16-bit WAV file, the form the
// recogniser reads. Gives the audio's duration in seconds. Throws std::runtime_error when the recording
// cannot be read or the file cannot be written.
double writeRecognizerWav(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace wordlark::SpeechAudio
