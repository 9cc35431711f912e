#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace wordlark {

enum class SummaryRejection { emptyTranscript };

// One dictation to polish: the trimmed transcript and, when it adds anything, a second transcription of the
// same audio.
struct SummaryRequest {
    std::string transcript;
    std::optional<std::string> second;

    static std::variant<SummaryRequest, SummaryRejection> make(std::string_view transcript,
                                                               std::optional<std::string_view> second);

    bool operator==(const SummaryRequest&) const = default;
};

} // namespace wordlark
