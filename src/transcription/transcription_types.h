#pragma once

#include <optional>
#include <string>
#include <utility>

namespace wordlark {

// What the main recogniser heard: a normalised, non-empty text, or no words at all.
struct Transcript {
    enum class Kind { transcript, nothingHeard };

    Kind kind = Kind::nothingHeard;
    std::string text;

    static Transcript transcript(std::string text) { return {Kind::transcript, std::move(text)}; }
    static Transcript nothingHeard() { return {}; }

    bool operator==(const Transcript&) const = default;
};

// The result of transcribing one recording. `second` is the second recogniser's normalised text, if any.
// Without a speech model nothing is heard: none is installed, or the one being downloaded has not arrived.
struct TranscriptionOutcome {
    enum class Kind { finished, languageUnavailable, modelMissing, modelDownloading };

    Kind kind = Kind::languageUnavailable;
    Transcript transcript;
    std::optional<std::string> second;

    static TranscriptionOutcome finished(Transcript transcript, std::optional<std::string> second) {
        return {Kind::finished, std::move(transcript), std::move(second)};
    }
    static TranscriptionOutcome languageUnavailable() { return {}; }
    static TranscriptionOutcome unavailable(Kind kind) { return {kind, {}, std::nullopt}; }

    bool operator==(const TranscriptionOutcome&) const = default;
};

} // namespace wordlark
