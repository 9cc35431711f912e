#pragma once

#include "transcription/speech_recognizer.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// Where whisper.cpp's whisper-cli and its models are looked for, and how long a hearing may take.
struct WhisperSettings {
    // The user's home folder, for ~/.local/bin.
    std::filesystem::path home;
    // The program's data folder, whose "models" subfolder holds the ggml models.
    std::filesystem::path dataFolder;
    // A hearing of n seconds of audio is stopped after baseLimit + n × limitPerAudioSecond: a recogniser
    // that hangs must not hold the dictation forever.
    std::chrono::milliseconds baseLimit{60'000};
    double limitPerAudioSecond = 4;
};

// The home folder and the application's data folder of this user.
WhisperSettings standardWhisperSettings();

namespace Whisper {

// The recogniser's audio copy in the private temporary folder: this prefix, six random characters, then
// the suffix.
inline constexpr std::string_view audioPrefix = "speech-";
inline constexpr std::string_view audioSuffix = ".wav";

// The first executable whisper-cli of ~/.local/bin, /usr/local/bin and /usr/bin; the home one only when
// `home` is absolute.
std::optional<std::filesystem::path> executable(const std::filesystem::path& home);

// The first existing model of the preference order large-v3-turbo, large-v3, medium, small, base.
std::optional<std::filesystem::path> model(const std::filesystem::path& dataFolder);

// The language code of a locale ("ko" of "ko-KR"); none when it is not two or three lower-case letters.
std::optional<std::string> language(std::string_view locale);

// Plain text on standard output, no timestamps and no other prints; the terms, joined with ", ", are the
// prompt.
std::vector<std::string> arguments(const std::filesystem::path& model, const std::filesystem::path& wav,
                                   std::string_view language, const std::vector<std::string>& contextTerms);

} // namespace Whisper

// Runs whisper-cli as a child process on a 16 kHz mono WAV copy of the recording, kept in the user's private
// temporary folder while the hearings last.
class WhisperRecognizer final : public SpeechRecognizer {
public:
    explicit WhisperRecognizer(WhisperSettings settings);

    bool supports(std::string_view locale) const override;
    QCoro::Task<std::shared_ptr<const PreparedSpeech>> prepare(std::filesystem::path recording) override;
    QCoro::Task<std::vector<std::string>> hear(std::shared_ptr<const PreparedSpeech> speech,
                                               std::string locale, std::vector<std::string> contextTerms,
                                               std::shared_ptr<Cancellation> cancellation) override;

private:
    WhisperSettings settings_;
};

} // namespace wordlark
