#pragma once

#include <filesystem>
#include <vector>

namespace wordlark::SpeechAudio {

// Decodes the recording at `from` and writes it to `to` as a 16 kHz mono 16-bit WAV file, the form the
// recogniser reads. Gives the audio's duration in seconds. Throws std::runtime_error when the recording
// cannot be read or the file cannot be written.
// The recording decoded into 16 kHz mono samples from -1 to 1, the built-in recogniser's input. Throws
// std::runtime_error when the recording cannot be read.
std::vector<float> recognizerSamples(const std::filesystem::path& from);

double writeRecognizerWav(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace wordlark::SpeechAudio
