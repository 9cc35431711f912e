/*
 * Checks how raw transcripts become a request: both are trimmed, an empty first one is rejected,
 * and the second is kept only if it adds something.
 */
#include "summary/summary_request.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

struct RequestCase {
    const char* name;
    std::string_view transcript;
    std::optional<std::string_view> second;
    std::variant<SummaryRequest, SummaryRejection> expected;
};

// Trimming comes before the comparison, so " 회의 잡아 줘" and "회의 잡아 줘  \n" count as equal and the
// second is dropped. The comparison is exact, so a difference in case keeps it. White space
// includes the ideographic space U+3000, and only the ends are touched. A usable second transcript
// does not stand in for a blank first one: that pair is still rejected.
TEST(SummaryRequest, TrimsAndKeepsOnlyASecondTranscriptThatDiffers) {
    const std::vector<RequestCase> cases = {
        {"plain", "회의 잡아 줘", std::nullopt, SummaryRequest{"회의 잡아 줘", std::nullopt}},
        {"surrounding white space trimmed", " \t\n회의 잡아 줘 \r\n", std::nullopt,
         SummaryRequest{"회의 잡아 줘", std::nullopt}},
        {"inner white space kept", "회의  잡아\n줘", std::nullopt,
         SummaryRequest{"회의  잡아\n줘", std::nullopt}},
        {"empty", "", std::nullopt, SummaryRejection::emptyTranscript},
        {"spaces and newlines only", "  \n \t \r\n ", "다른 글", SummaryRejection::emptyTranscript},
        {"ideographic space only", "\u3000", std::nullopt, SummaryRejection::emptyTranscript},
        {"second kept and trimmed", "회의 잡아 줘", "\n회의 잡아 주\n",
         SummaryRequest{"회의 잡아 줘", "회의 잡아 주"}},
        {"second equal after trimming", " 회의 잡아 줘", "회의 잡아 줘  \n",
         SummaryRequest{"회의 잡아 줘", std::nullopt}},
        {"second empty", "회의 잡아 줘", "", SummaryRequest{"회의 잡아 줘", std::nullopt}},
        {"second blank", "회의 잡아 줘", " \n\t ", SummaryRequest{"회의 잡아 줘", std::nullopt}},
        {"second differing only in case is kept", "claude code", "Claude Code",
         SummaryRequest{"claude code", "Claude Code"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SummaryRequest::make(c.transcript, c.second), c.expected);
    }
}

} // namespace
} // namespace wordlark
