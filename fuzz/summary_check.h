#pragma once

#include "fuzz_check.h"
#include "summary/summary_types.h"
#include "text/text.h"

#include <algorithm>

namespace wordlark::fuzz {

// A polished text reaches the clipboard as it is: never empty, never padded, always valid UTF-8.
inline void requireDeliverable(const SummaryOutcome& outcome) {
    if (outcome.kind == SummaryOutcome::Kind::summary) {
        require(!outcome.text.empty(), "a polished text is not empty");
        require(isValidUtf8(outcome.text), "a polished text is valid UTF-8");
        require(Text::trimmed(outcome.text) == outcome.text, "a polished text is trimmed");
    } else {
        require(outcome.text.empty(), "only a polished outcome carries a text");
    }
}

// A logged excerpt of an answer stops at 400 bytes and is valid UTF-8; of a valid answer it is the start,
// cut at most three bytes early so as not to split a character.
inline void requireLoggable(std::string_view excerpt, std::string_view body) {
    constexpr std::size_t limit = 400;
    require(isValidUtf8(excerpt), "a logged body is valid UTF-8");
    require(excerpt.size() <= limit, "a logged body stops at 400 bytes");
    if (isValidUtf8(body)) {
        require(body.starts_with(excerpt), "the logged body of a valid answer is its start");
        require(excerpt.size() + 3 >= std::min(body.size(), limit),
                "a logged body is cut only by a character");
    }
}

// An agent's output read after a clean exit and after a failed one: both can be delivered, and a failed run
// never gives a polished text.
inline void requireAgentOutcomes(SummaryOutcome (*outcome)(int status, std::string_view output),
                                 std::string_view output) {
    requireDeliverable(outcome(0, output));
    const SummaryOutcome failed = outcome(1, output);
    requireDeliverable(failed);
    require(failed.kind != SummaryOutcome::Kind::summary, "a failed run gives no polished text");
}

} // namespace wordlark::fuzz
