/*
 * Pins the request that OpenAIWire builds and the way it reads what comes back. Outcomes are
 * decided in two stages: the HTTP status picks the result, with the body consulted for a 429, and
 * a 200 goes on to have its answer parsed for refusals and text. Cases run as tables through
 * expectOutcomes, with completed supplying the envelope of a finished answer. The quota check and
 * the log wording are also tested on their own.
 */
#include "outcome_printing.h"
#include "summary/openai_wire.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wordlark {
namespace {

using Kind = SummaryOutcome::Kind;

const SummaryOutcome failed = SummaryOutcome::of(Kind::failed);

// The bodies are compared as text, so a changed key order or an added space fails. The input holds
// real line breaks, while the raw literal of the expected body holds a backslash and an n, the
// JSON escape for them. Korean letters stay as plain UTF-8.
TEST(OpenAIWireBody, IsCompactWithKeysInOrder) {
    struct Case {
        const char* instructions;
        const char* input;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"다듬어 주세요.", "<transcript>\n안녕\n</transcript>",
         R"({"model":"gpt-6-luna","instructions":"다듬어 주세요.","input":"<transcript>\n안녕\n</transcript>","reasoning":{"effort":"low"},"store":false,"max_output_tokens":4000})"},
        {"다듬어 주세요.\n\n<vocabulary>\nKubernetes, 워들락\n</vocabulary>",
         "<transcript>\n안녕\n</transcript>\n<second_transcript>\n안녕하\n</second_transcript>",
         R"({"model":"gpt-6-luna","instructions":"다듬어 주세요.\n\n<vocabulary>\nKubernetes, 워들락\n</vocabulary>","input":"<transcript>\n안녕\n</transcript>\n<second_transcript>\n안녕하\n</second_transcript>","reasoning":{"effort":"low"},"store":false,"max_output_tokens":4000})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OpenAIWire::body(c.instructions, c.input, SummaryModel::gpt6Luna), c.expected);
    }
}

// The byte C0 can never occur in UTF-8. It is replaced by U+FFFD, the bytes EF BF BD, so the
// request still goes out as valid JSON. The lone quote in the input must come out escaped.
TEST(OpenAIWireBody, ReplacesInvalidUtf8) {
    EXPECT_EQ(OpenAIWire::body("\xC0", "\"", SummaryModel::gpt6Luna),
              "{\"model\":\"gpt-6-luna\",\"instructions\":\"\xEF\xBF\xBD\",\"input\":\"\\\"\",\"reasoning\":{"
              "\"effort\":\"low\"},\"store\":false,\"max_output_tokens\":4000}");
}

// Header order is part of the comparison.
TEST(OpenAIWireHeaders, CarryTheKeyAsABearerToken) {
    EXPECT_EQ(OpenAIWire::headers("sk-key"), (std::vector<HttpHeader>{{"Content-Type", "application/json"},
                                                                      {"Authorization", "Bearer sk-key"}}));
}

struct OutcomeCase {
    const char* label;
    int status;
    std::string data;
    SummaryOutcome expected;
};

void expectOutcomes(const std::vector<OutcomeCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(OpenAIWire::outcome(c.status, c.data), c.expected) << c.label;
    }
}

// Pastes the output in as it stands, so the argument must be JSON text itself, usually an array of
// items.
std::string completed(const std::string& output) {
    return R"({"status":"completed","output":)" + output + "}";
}

// The quota body is sent with several statuses to show that the status comes first: 403 still
// means a rejected key, 500 busy, and 400 or 402 failed. For a 429 a quota word in either type or
// code gives outOfCredit, and a body that cannot be decoded falls back to busy.
TEST(OpenAIWireOutcome, MapsEveryStatusRow) {
    const std::string quota =
        R"({"error":{"message":"m","type":"insufficient_quota","code":"insufficient_quota"}})";
    const std::string rateLimit =
        R"({"error":{"message":"m","type":"requests","code":"rate_limit_exceeded"}})";
    expectOutcomes({
        {"401", 401, "", SummaryOutcome::of(Kind::keyRejected)},
        {"403", 403, quota, SummaryOutcome::of(Kind::keyRejected)},
        {"429 quota code", 429, R"({"error":{"type":"requests","code":"insufficient_quota"}})",
         SummaryOutcome::of(Kind::outOfCredit)},
        {"429 quota type, code absent", 429, R"({"error":{"type":"organization_usage_limit_exceeded"}})",
         SummaryOutcome::of(Kind::outOfCredit)},
        {"429 quota type, code null", 429, R"({"error":{"type":"credit_balance_exhausted","code":null}})",
         SummaryOutcome::of(Kind::outOfCredit)},
        {"429 rate limit", 429, rateLimit, SummaryOutcome::of(Kind::busy)},
        {"429 undecodable", 429, "Too Many Requests", SummaryOutcome::of(Kind::busy)},
        {"500", 500, quota, SummaryOutcome::of(Kind::busy)},
        {"503", 503, "", SummaryOutcome::of(Kind::busy)},
        {"400 never means out of credit", 400, quota, failed},
        {"402", 402, quota, failed},
        {"404", 404, "", failed},
        {"0", 0, "", failed},
    });
}

// Texts are joined first and trimmed afterwards. In the first case a text ending in a space meets
// one ending in a line break: the inner space stays between the words and the outer whitespace
// goes. A refusal inside a message item beats text and even an incomplete status, whereas text
// counts only when the status is completed. Items of other types add neither text nor refusals.
TEST(OpenAIWireOutcome, ReadsTheAnswerOfA200) {
    expectOutcomes({
        {"reasoning item, then two texts joined and trimmed", 200,
         completed(R"([{"type":"reasoning","id":"r","summary":[]},)"
                   R"({"type":"message","role":"assistant","content":[{"type":"output_text","text":" 첫째 ",)"
                   R"("annotations":[]},{"type":"output_text","text":"둘째\n"}]}])"),
         SummaryOutcome::summary("첫째 둘째")},
        {"texts from two messages, parts without text skipped", 200,
         completed(R"([{"type":"message","content":[{"type":"output_text","text":"가"}]},)"
                   R"({"type":"message"},{"type":"message","content":[{"type":"output_text"},)"
                   R"({"type":"output_text","text":"나"}]}])"),
         SummaryOutcome::summary("가나")},
        {"refusal beside text", 200,
         completed(R"([{"type":"message","content":[{"type":"refusal","refusal":"no"},)"
                   R"({"type":"output_text","text":"글"}]}])"),
         SummaryOutcome::of(Kind::refused)},
        {"refusal in an unfinished answer", 200,
         R"({"status":"incomplete","output":[{"type":"message","content":[{"type":"refusal"}]}]})",
         SummaryOutcome::of(Kind::refused)},
        {"refusal outside a message item is not the model's answer", 200,
         completed(R"([{"type":"other","content":[{"type":"refusal"}]},)"
                   R"({"type":"message","content":[{"type":"output_text","text":"글"}]}])"),
         SummaryOutcome::summary("글")},
        {"unfinished answer with text", 200,
         R"({"status":"incomplete","output":[{"type":"message","content":[{"type":"output_text","text":"글"}]}]})",
         failed},
        {"status absent", 200,
         R"({"output":[{"type":"message","content":[{"type":"output_text","text":"글"}]}]})", failed},
        {"only whitespace", 200,
         completed(R"([{"type":"message","content":[{"type":"output_text","text":" \n"}]}])"), failed},
        {"no output items", 200, completed("[]"), failed},
        {"text outside a message item", 200,
         completed(R"([{"type":"other","content":[{"type":"output_text","text":"글"}]}])"), failed},
    });
}

// A wrong shape anywhere in these answers fails the whole answer instead of dropping the bad
// piece. The bytes ED A0 80 encode a surrogate, which UTF-8 forbids; here they cause failure,
// unlike in the request body, where bad bytes are replaced. The 100000 open braces check that deep
// nesting ends in an ordinary failed outcome, not in an exhausted stack.
TEST(OpenAIWireOutcome, MalformedAnswersFail) {
    expectOutcomes({
        {"output missing", 200, R"({"status":"completed"})", failed},
        {"output not an array", 200, R"({"status":"completed","output":{}})", failed},
        {"item without type", 200, completed(R"([{"content":[{"type":"output_text","text":"글"}]}])"),
         failed},
        {"part without type", 200, completed(R"([{"type":"message","content":[{"text":"글"}]}])"), failed},
        {"content not an array", 200, completed(R"([{"type":"message","content":"글"}])"), failed},
        {"status of the wrong type", 200,
         R"({"status":1,"output":[{"type":"message","content":[{"type":"output_text","text":"글"}]}]})",
         failed},
        {"empty body", 200, "", failed},
        {"not JSON", 200, "upstream connect error", failed},
        {"truncated", 200, R"({"status":"completed","output":[{"type":"message","content":[{"type":"outp)",
         failed},
        {"invalid UTF-8 in a string", 200,
         completed(
             "[{\"type\":\"message\",\"content\":[{\"type\":\"output_text\",\"text\":\"\xED\xA0\x80\"}]}]"),
         failed},
        {"deeply nested", 200, std::string(100000, '{'), failed},
    });
}

TEST(OpenAIWireQuota, MatchesQuotaCodesExactlyInTypeOrCode) {
    // Walks the list the code itself uses, so a newly added quota code is tested in both fields
    // without a change here.
    for (const auto code : OpenAIWire::quotaCodes) {
        EXPECT_TRUE(OpenAIWire::isQuotaExhausted(R"({"error":{"code":")" + std::string(code) + R"("}})"))
            << code;
        EXPECT_TRUE(OpenAIWire::isQuotaExhausted(R"({"error":{"type":")" + std::string(code) + R"("}})"))
            << code;
    }
    // Near misses: other letter case, a longer word, the word in the message, and the word outside
    // the error object. A numeric code spoils the match even though the type beside it is a quota
    // word, while an absent or null code does not.
    const std::vector<std::string> notQuota{
        R"({"error":{"code":"INSUFFICIENT_QUOTA"}})",
        R"({"error":{"code":"insufficient_quota_soon"}})",
        R"({"error":{"message":"insufficient_quota"}})",
        R"({"error":{"type":"insufficient_quota","code":429}})",
        R"({"error":"insufficient_quota"})",
        R"({"code":"insufficient_quota"})",
        "insufficient_quota",
        "",
    };
    for (const auto& data : notQuota) {
        EXPECT_FALSE(OpenAIWire::isQuotaExhausted(data)) << data;
    }
}

// The body is cut to 400 bytes, so 450 letters lose the last 50. A lone C3 starts a character that
// never ends, so a fixed phrase stands in for the whole body. The message for an unreadable answer
// takes just a size and cannot repeat the answer's contents.
TEST(OpenAIWireLog, NamesTheStatusAndTheByteCount) {
    EXPECT_EQ(OpenAIWire::statusLogMessage(429, std::string(450, 'x')),
              "OpenAI 응답 429: " + std::string(400, 'x'));
    EXPECT_EQ(OpenAIWire::statusLogMessage(500, "\xC3"), "OpenAI 응답 500: 읽을 수 없는 응답");
    EXPECT_EQ(OpenAIWire::unreadableLogMessage(0), "OpenAI 응답을 읽지 못했다: 0바이트");
}

} // namespace
} // namespace wordlark
