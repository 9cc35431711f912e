#pragma once

#include "transcription/speech_recognizer.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// Where the chosen speech model is, for the recognisers that hear with one.
struct SpeechModelSource {
    // The model file to hear with; none while no model is installed.
    std::function<std::optional<std::filesystem::path>()> file;
    // Whether the model that will be used is being downloaded.
    std::function<bool()> downloading;
};

// The user's own whisper-cli and how long a hearing may take.
struct WhisperSettings {
    // The absolute path of the program.
    std::filesystem::path command;
    SpeechModelSource model;
    // A hearing of n seconds of audio is stopped after baseLimit + n × limitPerAudioSecond: a recogniser
    // that hangs must not hold the dictation forever.
    std::chrono::milliseconds baseLimit{60'000};
    double limitPerAudioSecond = 4;
};

namespace Whisper {

// The recogniser's audio copy in the private temporary folder: this prefix, six random characters, then
// the suffix.
inline constexpr std::string_view audioPrefix = "speech-";
inline constexpr std::string_view audioSuffix = ".wav";

// Availability of a recogniser with the given language support and model source.
RecognizerAvailability availability(std::string_view locale, const SpeechModelSource& model);

// The language code of a locale ("ko" of "ko-KR"); none when it is not two or three lower-case letters.
std::optional<std::string> language(std::string_view locale);

// Plain text on standard output, no timestamps and no other prints; the terms, joined with ", ", are the
// prompt.
std::vector<std::string> arguments(const std::filesystem::path& model, const std::filesystem::path& wav,
                                   std::string_view language, const std::vector<std::string>& contextTerms);

} // namespace Whisper

// Runs the user's whisper-cli as a child process on a 16 kHz mono WAV copy of the recording, kept in the
// user's private temporary folder while the hearings last.
class WhisperRecognizer final : public SpeechRecognizer {
public:
    explicit WhisperRecognizer(WhisperSettings settings);

    RecognizerAvailability availability(std::string_view locale) const override;
    QCoro::Task<std::shared_ptr<const PreparedSpeech>> prepare(std::filesystem::path recording) override;
    QCoro::Task<std::vector<std::string>> hear(std::shared_ptr<const PreparedSpeech> speech,
                                               std::string locale, std::vector<std::string> contextTerms,
                                               std::shared_ptr<Cancellation> cancellation) override;

private:
    WhisperSettings settings_;
};

} // namespace wordlark
