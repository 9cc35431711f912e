/*
 * Trims both transcripts and builds a request from them, or gives a rejection when the first is
 * blank.
 */
#include "summary/summary_request.h"

#include "text/text.h"

namespace wordlark {

std::variant<SummaryRequest, SummaryRejection> SummaryRequest::make(std::string_view transcript,
                                                                    std::optional<std::string_view> second) {
    const std::string_view text = Text::trimmed(transcript);
    if (text.empty()) {
        return SummaryRejection::emptyTranscript;
    }
    SummaryRequest request{std::string(text), std::nullopt};
    if (second) {
        const std::string_view other = Text::trimmed(*second);
        // Compared after trimming: "hello " beside "hello" adds nothing and is dropped, while
        // "Hello" differs and is kept.
        if (!other.empty() && other != text) {
            request.second = std::string(other);
        }
    }
    return request;
}

} // namespace wordlark
