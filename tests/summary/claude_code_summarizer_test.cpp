#include "outcome_printing.h"
#include "summary/claude_code_summarizer.h"
#include "summary/subscription_wire.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wordlark {
namespace {

using Kind = SummaryOutcome::Kind;

const SummaryOutcome failed = SummaryOutcome::of(Kind::failed);

struct OutcomeCase {
    const char* label;
    int status;
    std::string output;
    SummaryOutcome expected;
};

TEST(SubscriptionWireOutcome, ReadsTheAgentResult) {
    const std::string success =
        R"({"type":"result","subtype":"success","is_error":false,"result":"  다듬은 글 \n","session_id":"s"})";
    const std::vector<OutcomeCase> cases{
        {"success, trimmed", 0, success, SummaryOutcome::summary("다듬은 글")},
        {"success with non-zero exit", 1, success, failed},
        {"api error 529 with non-zero exit", 1, R"({"is_error":true,"api_error_status":529})",
         SummaryOutcome::of(Kind::busy)},
        {"api error 429 beside a result", 0,
         R"({"subtype":"success","is_error":false,"result":"글","api_error_status":429})",
         SummaryOutcome::of(Kind::busy)},
        {"api error 500", 1, R"({"api_error_status":500})", SummaryOutcome::of(Kind::busy)},
        {"api error 401", 1, R"({"is_error":true,"api_error_status":401})", failed},
        {"api error null", 0,
         R"({"subtype":"success","is_error":false,"result":"글","api_error_status":null})",
         SummaryOutcome::summary("글")},
        {"refusal with non-zero exit", 1, R"({"is_error":true,"stop_reason":"refusal"})",
         SummaryOutcome::of(Kind::refused)},
        {"busy wins over refusal", 1, R"({"stop_reason":"refusal","api_error_status":503})",
         SummaryOutcome::of(Kind::busy)},
        {"is_error absent", 0, R"({"subtype":"success","result":"글"})", failed},
        {"is_error true", 0, R"({"subtype":"success","is_error":true,"result":"글"})", failed},
        {"other subtype", 0, R"({"subtype":"error_max_turns","is_error":false,"result":"글"})", failed},
        {"result absent", 0, R"({"subtype":"success","is_error":false})", failed},
        {"result only whitespace", 0, R"({"subtype":"success","is_error":false,"result":" \n "})", failed},
        {"stop reason end_turn", 0,
         R"({"subtype":"success","is_error":false,"result":"글","stop_reason":"end_turn"})",
         SummaryOutcome::summary("글")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SubscriptionWire::outcome(c.status, c.output), c.expected) << c.label;
    }
}

TEST(SubscriptionWireOutcome, MalformedOutputFails) {
    const std::vector<OutcomeCase> cases{
        {"empty", 0, "", failed},
        {"not JSON", 0, "Error: not signed in", failed},
        {"array", 0, R"([{"subtype":"success","is_error":false,"result":"글"}])", failed},
        {"truncated by the watchdog", 143, R"({"subtype":"success","is_error":false,"res)", failed},
        {"is_error as a string", 0, R"({"subtype":"success","is_error":"false","result":"글"})", failed},
        {"api error status as a string", 1, R"({"api_error_status":"529"})", failed},
        {"api error status as a fraction", 1, R"({"api_error_status":529.5})", failed},
        {"api error status too large", 1, R"({"api_error_status":99999999999})", failed},
        {"invalid UTF-8", 0, "{\"subtype\":\"success\",\"is_error\":false,\"result\":\"\xF8\"}", failed},
        {"two JSON values", 0,
         R"({"subtype":"success","is_error":false,"result":"a"}{"subtype":"success","is_error":false,"result":"b"})",
         failed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SubscriptionWire::outcome(c.status, c.output), c.expected) << c.label;
    }
}

TEST(SubscriptionWireLog, NamesExitStatusAndByteCount) {
    EXPECT_EQ(SubscriptionWire::failureLogMessage(1, 0), "구독으로 다듬지 못했다: 종료 1, 0바이트");
    EXPECT_EQ(SubscriptionWire::failureLogMessage(-15, 2048), "구독으로 다듬지 못했다: 종료 -15, 2048바이트");
}

// Answers from a fixed set of executable paths and records the order in which paths were asked about.
struct FakeFileSystem {
    std::set<std::string> executables;
    std::vector<std::string> asked;

    AgentSearch::IsExecutable test() {
        return [this](const std::string& path) {
            asked.push_back(path);
            return executables.contains(path);
        };
    }
};

TEST(ClaudeCodeExecutable, SearchesTheFixedOrder) {
    FakeFileSystem fs;
    EXPECT_EQ(ClaudeCodeSummarizer::executable("/Users/mina", fs.test()), std::nullopt);
    EXPECT_EQ(fs.asked,
              (std::vector<std::string>{"/Users/mina/.local/bin/claude", "/opt/homebrew/bin/claude",
                                        "/usr/local/bin/claude", "/Users/mina/.claude/local/claude"}));

    const std::vector<std::pair<std::set<std::string>, std::string>> cases{
        {{"/usr/local/bin/claude"}, "/usr/local/bin/claude"},
        {{"/Users/mina/.claude/local/claude", "/opt/homebrew/bin/claude"}, "/opt/homebrew/bin/claude"},
        {{"/Users/mina/.claude/local/claude", "/Users/mina/.local/bin/claude"},
         "/Users/mina/.local/bin/claude"},
        {{"/Users/mina/.claude/local/claude"}, "/Users/mina/.claude/local/claude"},
    };
    for (const auto& [executables, expected] : cases) {
        FakeFileSystem found{executables, {}};
        EXPECT_EQ(ClaudeCodeSummarizer::executable("/Users/mina/", found.test()), expected);
    }
}

TEST(ClaudeCodeExecutable, SkipsHomeCandidatesWithoutAnAbsoluteHome) {
    for (const char* home : {"", "relative/home"}) {
        FakeFileSystem fs{{".local/bin/claude", "relative/home/.local/bin/claude"}, {}};
        EXPECT_EQ(ClaudeCodeSummarizer::executable(home, fs.test()), std::nullopt) << home;
        EXPECT_EQ(fs.asked, (std::vector<std::string>{"/opt/homebrew/bin/claude", "/usr/local/bin/claude"}));
    }
}

TEST(ClaudeCodeArguments, PassTheModelAndTheSystemPromptAsSingleArguments) {
    const std::string prompt = "다듬어 주세요.\n\n<vocabulary>\n워들락\n</vocabulary>";
    EXPECT_EQ(ClaudeCodeSummarizer::arguments(SummaryModel::sonnet, prompt),
              (std::vector<std::string>{"-p", "--setting-sources", "", "--strict-mcp-config", "--tools", "",
                                        "--no-session-persistence", "--output-format", "json", "--model",
                                        "claude-sonnet-5-5", "--system-prompt", prompt}));
    const auto haiku = ClaudeCodeSummarizer::arguments(SummaryModel::haiku, "");
    ASSERT_EQ(haiku.size(), 13u);
    EXPECT_EQ(haiku[10], "claude-haiku-5-5");
    EXPECT_EQ(haiku[12], "");
}

TEST(ClaudeCodeEnvironment, DropsKeysAndServersAndTurnsOffNonessentialTraffic) {
    const std::map<std::string, std::string> from{
        {"HOME", "/Users/mina"},
        {"PATH", "/usr/bin"},
        {"ANTHROPIC_API_KEY", "sk-ant"},
        {"ANTHROPIC_AUTH_TOKEN", "token"},
        {"ANTHROPIC_BASE_URL", "http://127.0.0.1:9"},
        {"ANTHROPIC_MODEL", "kept"},
        {"CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", "0"},
    };
    EXPECT_EQ(ClaudeCodeSummarizer::environment(from),
              (std::map<std::string, std::string>{{"HOME", "/Users/mina"},
                                                  {"PATH", "/usr/bin"},
                                                  {"ANTHROPIC_MODEL", "kept"},
                                                  {"CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", "1"}}));
    EXPECT_EQ(ClaudeCodeSummarizer::environment({}),
              (std::map<std::string, std::string>{{"CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", "1"}}));
}

} // namespace
} // namespace wordlark
