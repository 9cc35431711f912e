#include "outcome_printing.h"
#include "summary/summary_wire.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wordlark {
namespace {

using Kind = SummaryOutcome::Kind;

const SummaryOutcome failed = SummaryOutcome::of(Kind::failed);

constexpr const char* plainSystem = "다듬어 주세요.";
constexpr const char* systemWithTerms = "다듬어 주세요.\n\n<vocabulary>\nKubernetes, 워들락\n</vocabulary>";
constexpr const char* userMessage = "<transcript>\n안녕 \"세상\"\n</transcript>";
constexpr const char* userMessageWithSecond =
    "<transcript>\n안녕\n</transcript>\n<second_transcript>\n안녕하\n</second_transcript>";

struct BodyCase {
    SummaryModel model;
    const char* system;
    const char* user;
    const char* expected;
};

TEST(SummaryWireBody, IsCompactWithKeysInOrderAndFallbacksOnlyForSonnet) {
    const std::vector<BodyCase> cases{
        {SummaryModel::haiku, plainSystem, userMessage,
         R"({"model":"claude-haiku-5-5","system":"다듬어 주세요.","messages":[{"role":"user","content":"<transcript>\n안녕 \"세상\"\n</transcript>"}],"max_tokens":4000,"output_config":{"effort":"low"}})"},
        {SummaryModel::sonnet, plainSystem, userMessage,
         R"({"model":"claude-sonnet-5-5","system":"다듬어 주세요.","messages":[{"role":"user","content":"<transcript>\n안녕 \"세상\"\n</transcript>"}],"fallbacks":"default","max_tokens":4000,"output_config":{"effort":"low"}})"},
        {SummaryModel::haiku, systemWithTerms, userMessageWithSecond,
         R"({"model":"claude-haiku-5-5","system":"다듬어 주세요.\n\n<vocabulary>\nKubernetes, 워들락\n</vocabulary>","messages":[{"role":"user","content":"<transcript>\n안녕\n</transcript>\n<second_transcript>\n안녕하\n</second_transcript>"}],"max_tokens":4000,"output_config":{"effort":"low"}})"},
        {SummaryModel::sonnet, systemWithTerms, userMessageWithSecond,
         R"({"model":"claude-sonnet-5-5","system":"다듬어 주세요.\n\n<vocabulary>\nKubernetes, 워들락\n</vocabulary>","messages":[{"role":"user","content":"<transcript>\n안녕\n</transcript>\n<second_transcript>\n안녕하\n</second_transcript>"}],"fallbacks":"default","max_tokens":4000,"output_config":{"effort":"low"}})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SummaryWire::body(c.system, c.user, c.model), c.expected) << name(c.model);
    }
}

TEST(SummaryWireBody, EscapesControlCharactersAndReplacesInvalidUtf8) {
    const std::string user = std::string("a\\b\tc\x01") + "\xFF" + "d";
    EXPECT_EQ(
        SummaryWire::body("s/", user, SummaryModel::haiku),
        R"({"model":"claude-haiku-5-5","system":"s/","messages":[{"role":"user","content":"a\\b\tc\u0001)"
        "\xEF\xBF\xBD"
        R"(d"}],"max_tokens":4000,"output_config":{"effort":"low"}})");
}

TEST(SummaryWireHeaders, FollowTheSendingOrderWithTheBetaOnlyForSonnet) {
    EXPECT_EQ(SummaryWire::betaHeader(SummaryModel::sonnet), "server-side-fallback-2026-07-01");
    EXPECT_EQ(SummaryWire::betaHeader(SummaryModel::haiku), std::nullopt);

    EXPECT_EQ(SummaryWire::headers(SummaryModel::sonnet, "sk-ant-key"),
              (std::vector<HttpHeader>{{"Content-Type", "application/json"},
                                       {"x-api-key", "sk-ant-key"},
                                       {"anthropic-version", "2026-10-21"},
                                       {"anthropic-beta", "server-side-fallback-2026-07-01"}}));
    EXPECT_EQ(SummaryWire::headers(SummaryModel::haiku, "sk-ant-key"),
              (std::vector<HttpHeader>{{"Content-Type", "application/json"},
                                       {"x-api-key", "sk-ant-key"},
                                       {"anthropic-version", "2026-10-21"}}));
}

struct OutcomeCase {
    const char* label;
    int status;
    std::string data;
    SummaryOutcome expected;
};

void expectOutcomes(const std::vector<OutcomeCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(SummaryWire::outcome(c.status, c.data), c.expected) << c.label;
    }
}

TEST(SummaryWireOutcome, MapsEveryStatusRow) {
    const std::string creditError =
        R"({"type":"error","error":{"type":"invalid_request_error","message":"Your credit balance is too low"}})";
    const std::string otherError =
        R"({"type":"error","error":{"type":"invalid_request_error","message":"bad"}})";
    expectOutcomes({
        {"400 credit balance", 400, creditError, SummaryOutcome::of(Kind::outOfCredit)},
        {"400 other message", 400, otherError, failed},
        {"400 undecodable", 400, "Bad Request", failed},
        {"401", 401, otherError, SummaryOutcome::of(Kind::keyRejected)},
        {"403", 403, "", SummaryOutcome::of(Kind::keyRejected)},
        {"429", 429, creditError, SummaryOutcome::of(Kind::busy)},
        {"500", 500, "", SummaryOutcome::of(Kind::busy)},
        {"503", 503, "<html>", SummaryOutcome::of(Kind::busy)},
        {"529", 529, "", SummaryOutcome::of(Kind::busy)},
        {"402", 402, creditError, failed},
        {"404", 404, "", failed},
        {"408", 408, "", failed},
        {"201", 201, R"({"content":[{"type":"text","text":"x"}],"stop_reason":"end_turn"})", failed},
        {"0", 0, "", failed},
    });
}

TEST(SummaryWireOutcome, ReadsTheAnswerOfA200) {
    expectOutcomes({
        {"texts joined, outer whitespace trimmed", 200,
         R"({"content":[{"type":"text","text":"  첫째 "},{"type":"tool_use","id":"t"},)"
         R"({"type":"text","text":"둘째\n"}],"stop_reason":"end_turn"})",
         SummaryOutcome::summary("첫째 둘째")},
        {"text block without text, unknown keys", 200,
         R"({"id":"m","content":[{"type":"text"},{"type":"text","text":"끝","extra":1}],"stop_reason":"end_turn",)"
         R"("usage":{"input_tokens":3}})",
         SummaryOutcome::summary("끝")},
        {"only whitespace", 200, R"({"content":[{"type":"text","text":" \n\t "}],"stop_reason":"end_turn"})",
         failed},
        {"no blocks", 200, R"({"content":[],"stop_reason":"end_turn"})", failed},
        {"refusal with text", 200, R"({"content":[{"type":"text","text":"싫어요"}],"stop_reason":"refusal"})",
         SummaryOutcome::of(Kind::refused)},
        {"cut off", 200, R"({"content":[{"type":"text","text":"반쯤"}],"stop_reason":"max_tokens"})", failed},
        {"stop reason absent", 200, R"({"content":[{"type":"text","text":"글"}]})", failed},
        {"stop reason null", 200, R"({"content":[{"type":"text","text":"글"}],"stop_reason":null})", failed},
    });
}

TEST(SummaryWireOutcome, MalformedAnswersFail) {
    expectOutcomes({
        {"content missing, even with refusal", 200, R"({"stop_reason":"refusal"})", failed},
        {"content not an array", 200, R"({"content":"글","stop_reason":"end_turn"})", failed},
        {"block without type", 200, R"({"content":[{"text":"글"}],"stop_reason":"end_turn"})", failed},
        {"block that is not an object", 200, R"({"content":["글"],"stop_reason":"end_turn"})", failed},
        {"text of the wrong type", 200, R"({"content":[{"type":"text","text":5}],"stop_reason":"end_turn"})",
         failed},
        {"stop reason of the wrong type", 200, R"({"content":[{"type":"text","text":"글"}],"stop_reason":1})",
         failed},
        {"top level array", 200, R"([{"content":[]}])", failed},
        {"empty body", 200, "", failed},
        {"not JSON", 200, "<html>Bad Gateway</html>", failed},
        {"truncated", 200, R"({"content":[{"type":"text","text":"글"}],"stop_re)", failed},
        {"trailing garbage", 200, R"({"content":[{"type":"text","text":"글"}],"stop_reason":"end_turn"} x)",
         failed},
        {"invalid UTF-8 in a string", 200,
         "{\"content\":[{\"type\":\"text\",\"text\":\"\xC3\x28\"}],\"stop_reason\":\"end_turn\"}", failed},
        {"deeply nested", 200, std::string(100000, '[') + std::string(100000, ']'), failed},
    });
}

TEST(SummaryWireOutcome, ReadsALargeAnswer) {
    const std::string text(2'000'000, 'a');
    EXPECT_EQ(SummaryWire::outcome(200, R"({"content":[{"type":"text","text":")" + text +
                                            R"("}],"stop_reason":"end_turn"})"),
              SummaryOutcome::summary(text));
}

TEST(SummaryWireCredit, MatchesCreditBalanceInAnyCase) {
    const std::vector<std::pair<std::string, bool>> cases{
        {R"({"error":{"message":"Your credit balance is too low to access the API."}})", true},
        {R"({"error":{"message":"CREDIT BALANCE exhausted"}})", true},
        {R"({"error":{"type":"x","message":"Credit Balance"},"extra":[1]})", true},
        {R"({"error":{"message":"credit  balance"}})", false},
        {R"({"error":{"message":"rate limited"}})", false},
        {R"({"error":{"type":"credit balance"}})", false},
        {R"({"error":{"message":null}})", false},
        {R"({"error":{"message":7}})", false},
        {R"({"error":"credit balance"})", false},
        {R"({"message":"credit balance"})", false},
        {"credit balance", false},
        {"", false},
    };
    for (const auto& [data, expected] : cases) {
        EXPECT_EQ(SummaryWire::isCreditExhausted(data), expected) << data;
    }
}

TEST(SummaryWireLoggedBody, CutsAt400BytesWithoutSplittingACharacter) {
    const std::string a399(399, 'a');
    const std::string a398(398, 'a');
    const std::string a397(397, 'a');
    const std::string ga = "가"; // three bytes
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"overloaded", "overloaded"},
        {std::string(400, 'a'), std::string(400, 'a')},
        {std::string(401, 'a'), std::string(400, 'a')},
        {a399 + ga + "zz", a399},
        {a398 + ga + "zz", a398},
        {a397 + ga + "zz", a397 + ga},
        {std::string(397, 'a') + emoji + "z", std::string(397, 'a')},
        {std::string(396, 'a') + emoji + "z", std::string(396, 'a') + emoji},
        {std::string(395, 'a') + "\xFF" + "aaaaaa", "읽을 수 없는 응답"},
        {a399 + "a\xFF", std::string(400, 'a')},
        {a398 + "\xEA\xB0", "읽을 수 없는 응답"},
        {a397 + "\x80\x80\x80\x80\x80", "읽을 수 없는 응답"},
    };
    for (const auto& [data, expected] : cases) {
        EXPECT_EQ(SummaryWire::loggedBody(data), expected) << "size " << data.size();
    }
}

TEST(SummaryWireLog, NamesTheStatusAndTheByteCount) {
    EXPECT_EQ(SummaryWire::statusLogMessage(529, R"({"error":"overloaded"})"),
              R"(Claude 응답 529: {"error":"overloaded"})");
    EXPECT_EQ(SummaryWire::statusLogMessage(400, "\xFF"), "Claude 응답 400: 읽을 수 없는 응답");
    EXPECT_EQ(SummaryWire::unreadableLogMessage(12), "Claude 응답을 읽지 못했다: 12바이트");
}

} // namespace
} // namespace wordlark
