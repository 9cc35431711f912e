/*
 * Pins how the exit status and line-by-line JSON output of a Codex run become a SummaryOutcome,
 * and how such a run is located and set up. The wire tests pass hand-built event lines through
 * expectOutcomes to CodexWire::outcome, where the last usable agent message becomes the summary
 * unless a failed turn or a non-zero exit overrules it. The remaining tests cover the helpers that
 * pick the executable, build its arguments and environment, and word the log lines. The executable
 * check is a lambda over a set, so the search result does not depend on what the machine has
 * installed.
 */
#include "outcome_printing.h"
#include "summary/codex_summarizer.h"
#include "summary/codex_wire.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wordlark {
namespace {

using Kind = SummaryOutcome::Kind;

const SummaryOutcome failed = SummaryOutcome::of(Kind::failed);

// The text is pasted in unescaped, so it must already be valid inside a JSON string. A line break
// is therefore written with a doubled backslash in C++: the stream carries a backslash and an n,
// and decoding the JSON turns them into the break.
std::string message(const std::string& text) {
    return R"({"type":"item.completed","item":{"id":"i","type":"agent_message","text":")" + text + R"("}})";
}

// Takes a complete JSON value with its quotes, not bare text. The cases use this to put JSON
// inside a JSON string, so a status of 503 is reached by decoding the event first and then
// decoding its message.
std::string turnFailed(const std::string& messageJson) {
    return R"({"type":"turn.failed","error":{"message":)" + messageJson + "}}";
}

const std::string started = R"({"type":"thread.started","thread_id":"t"})";
const std::string usage = R"({"type":"turn.completed","usage":{"input_tokens":10,"output_tokens":3}})";

struct OutcomeCase {
    const char* label;
    int status;
    std::string output;
    SummaryOutcome expected;
};

void expectOutcomes(const std::vector<OutcomeCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(CodexWire::outcome(c.status, c.output), c.expected) << c.label;
    }
}

// A message counts when it is a completed item of type agent_message with text, and a later one
// replaces an earlier one. Exit 0 is not enough for success: without a message that has more than
// whitespace the outcome is failed.
TEST(CodexWireOutcome, ReadsTheEventStream) {
    expectOutcomes({
        {"one message, trimmed", 0, started + "\n" + message("  다듬은 글\\n") + "\n" + usage + "\n",
         SummaryOutcome::summary("다듬은 글")},
        {"the last of two messages", 0, message("진행 중") + "\n" + message("최종") + "\n",
         SummaryOutcome::summary("최종")},
        {"a later item of another type is ignored", 0,
         message("글") + "\n" + R"({"type":"item.completed","item":{"type":"reasoning","text":"생각"}})",
         SummaryOutcome::summary("글")},
        {"a line that is not JSON is skipped", 0, "warning: something\n" + message("글") + "\n{oops\n",
         SummaryOutcome::summary("글")},
        {"non-zero exit with a message", 1, message("글"), failed},
        {"no message", 0, started + "\n" + usage, failed},
        {"message without text", 0, R"({"type":"item.completed","item":{"type":"agent_message"}})", failed},
        {"message of only whitespace", 0, message(" \\n "), failed},
        {"started but not completed", 0,
         R"({"type":"item.started","item":{"type":"agent_message","text":"글"}})", failed},
        {"empty output", 0, "", failed},
    });
}

// The last failed turn is the one consulted. If it has a message, that decides even after a good
// answer and exit 0: a numeric 429 or 503 inside means busy, and the other messages here mean
// failed. If it has none, the usual rule of exit status and message applies again, and an earlier
// 503 is not brought back.
TEST(CodexWireOutcome, AFailedTurnDecidesBeforeTheExitStatus) {
    expectOutcomes({
        {"status 503 after a message", 0, message("글") + "\n" + turnFailed(R"("{\"status\":503}")"),
         SummaryOutcome::of(Kind::busy)},
        {"status 429", 1, turnFailed(R"("{\"status\":429,\"error\":{\"type\":\"rate\"}}")"),
         SummaryOutcome::of(Kind::busy)},
        {"status 401", 1, turnFailed(R"("{\"status\":401}")"), failed},
        {"plain text message", 0, message("글") + "\n" + turnFailed(R"("stream disconnected")"), failed},
        {"JSON message without status", 0, message("글") + "\n" + turnFailed(R"("{\"detail\":1}")"), failed},
        {"status of the wrong type", 0, message("글") + "\n" + turnFailed(R"("{\"status\":\"503\"}")"),
         failed},
        {"only the last failed turn counts", 1,
         turnFailed(R"("{\"status\":503}")") + "\n" + turnFailed(R"("{\"status\":400}")"), failed},
        {"a failed turn without message is ignored", 0,
         message("글") + "\n" + R"({"type":"turn.failed","error":{}})", SummaryOutcome::summary("글")},
        {"a failed turn without error is ignored", 0, message("글") + "\n" + R"({"type":"turn.failed"})",
         SummaryOutcome::summary("글")},
        {"an ignored failed turn hides an earlier one", 0,
         turnFailed(R"("{\"status\":503}")") + "\n" + message("글") + "\n" + R"({"type":"turn.failed"})",
         SummaryOutcome::summary("글")},
        {"an ignored failed turn still needs exit 0", 1, message("글") + "\n" + R"({"type":"turn.failed"})",
         failed},
    });
}

// Two events left on one line are not valid JSON and would be skipped, so a separator that failed
// to split them would give failed instead of the second text. The multi-byte separators are
// U+0085, U+2028 and U+2029 in UTF-8, and the last entry also produces empty lines.
TEST(CodexWireOutcome, SplitsAtEveryLineBreak) {
    const std::string first = message("첫째");
    const std::string last = message("둘째");
    for (const std::string separator :
         {"\n", "\r", "\r\n", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9", "\n\n\r\n"}) {
        EXPECT_EQ(CodexWire::outcome(0, first + separator + last + separator),
                  SummaryOutcome::summary("둘째"))
            << "separator of " << separator.size() << " bytes";
    }
}

// The earlier message makes a wrong cut visible: both halves of the second event would be
// unreadable, and the outcome would fall back to the first text. The escaped quote checks that the
// end of a string is not mistaken at a quote that follows a backslash.
TEST(CodexWireOutcome, KeepsUnicodeLineBreaksInsideATextWhole) {
    // Raw U+2028 and U+0085 are legal inside a JSON string; the event must not be cut at them.
    expectOutcomes({
        {"line separator in the text", 0, message("진행") + "\n" + message("첫 줄\xE2\x80\xA8둘째 줄"),
         SummaryOutcome::summary("첫 줄\xE2\x80\xA8둘째 줄")},
        {"next line in the text after an escaped quote", 0,
         message("진행") + "\n" +
             message(R"(\"가\")"
                     "\xC2\x85"
                     "나"),
         SummaryOutcome::summary("\"가\"\xC2\x85나")},
    });
}

// The byte FF becomes U+FFFD, the bytes EF BF BD, and the rest of the text survives. Bad bytes
// outside a message cost no more than their own line. In the last case the complete message does
// not help, because exit status 143 is not zero.
TEST(CodexWireOutcome, ReplacesInvalidUtf8) {
    expectOutcomes({
        {"invalid bytes in the message", 0, message("가\xFF나"), SummaryOutcome::summary("가\xEF\xBF\xBD나")},
        {"a garbage line is skipped", 0, "\xC3\x28\xFF\n" + message("글"), SummaryOutcome::summary("글")},
        {"a truncated sequence on a line of its own", 0, message("글") + "\n\xE2\x80\n",
         SummaryOutcome::summary("글")},
        {"a stream cut off by the watchdog", 143, message("글") + "\n" + R"({"type":"item.comp)", failed},
    });
}

// The cases start with a good message, so getting that message back proves the odd line was
// skipped without failing the run or replacing the answer.
TEST(CodexWireOutcome, SkipsEventsOfTheWrongShape) {
    expectOutcomes({
        {"event without type", 0, message("글") + "\n" + R"({"item":{"type":"agent_message","text":"나중"}})",
         SummaryOutcome::summary("글")},
        {"item without type", 0, message("글") + "\n" + R"({"type":"item.completed","item":{"text":"나중"}})",
         SummaryOutcome::summary("글")},
        {"item text of the wrong type", 0,
         message("글") + "\n" + R"({"type":"item.completed","item":{"type":"agent_message","text":5}})",
         SummaryOutcome::summary("글")},
        {"error that is not an object", 0, message("글") + "\n" + R"({"type":"turn.failed","error":"x"})",
         SummaryOutcome::summary("글")},
        {"a JSON array line", 0, message("글") + "\n" + "[1,2]", SummaryOutcome::summary("글")},
        {"two objects on one line", 0, message("글") + "\n" + message("가") + message("나"),
         SummaryOutcome::summary("글")},
    });
}

// The result is wrapped in quotes even when the path is empty. A backslash followed by a quote
// grows from two characters to four, plus the two outer quotes; backslashes added for quotes must
// not be doubled again.
TEST(CodexWireQuoted, EscapesBackslashesAndQuotes) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/tmp/Wordlark-codex-1/instructions.md", R"("/tmp/Wordlark-codex-1/instructions.md")"},
        {"", R"("")"},
        {R"(/tmp/a"b/instructions.md)", R"("/tmp/a\"b/instructions.md")"},
        {R"(/tmp/a\b/instructions.md)", R"("/tmp/a\\b/instructions.md")"},
        {R"(\")", R"("\\\"")"},
        {"/tmp/한글 폴더", "\"/tmp/한글 폴더\""},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(CodexWire::quoted(path), expected) << path;
    }
}

TEST(CodexWireLog, NamesExitStatusAndByteCount) {
    EXPECT_EQ(CodexWire::failureLogMessage(1, 37), "Codex로 다듬지 못했다: 종료 1, 37바이트");
}

TEST(CodexSummarizer, SearchesTheFixedOrder) {
    std::vector<std::string> asked;
    std::set<std::string> executables;
    // Captures by reference, so assigning a new set to executables below changes the answers of
    // this same function.
    const AgentSearch::IsExecutable test = [&](const std::string& path) {
        asked.push_back(path);
        return executables.contains(path);
    };
    // With nothing executable the search runs to its end, which lets asked show the full list of
    // places and their order.
    EXPECT_EQ(CodexSummarizer::executable("/home/mina", test), std::nullopt);
    EXPECT_EQ(asked, (std::vector<std::string>{"/opt/homebrew/bin/codex", "/usr/local/bin/codex",
                                               "/home/mina/.local/bin/codex"}));

    // Two places match and the earlier one in the search order wins. The set itself sorts the home
    // path first, so the result cannot come from the set's order.
    executables = {"/home/mina/.local/bin/codex", "/usr/local/bin/codex"};
    EXPECT_EQ(CodexSummarizer::executable("/home/mina", test), "/usr/local/bin/codex");
    executables = {"/home/mina/.local/bin/codex"};
    EXPECT_EQ(CodexSummarizer::executable("/home/mina", test), "/home/mina/.local/bin/codex");
    // The set still holds just the path under /home/mina, so no place built from an empty home
    // folder can match.
    EXPECT_EQ(CodexSummarizer::executable("", test), std::nullopt);
}

// The comparison is ordered, which keeps each option directly before its value. The instructions
// path is quoted inside its setting, so its own quote and backslash arrive escaped.
TEST(CodexSummarizer, ArgumentsNameTheQuotedInstructionsFile) {
    EXPECT_EQ(CodexSummarizer::arguments(SummaryModel::gpt6Luna, R"(/tmp/x"y\z/instructions.md)"),
              (std::vector<std::string>{"exec", "--json", "--ephemeral", "--ignore-user-config",
                                        "--ignore-rules", "--skip-git-repo-check", "-s", "read-only", "-m",
                                        "gpt-6-luna", "-c", "model_reasoning_effort=low", "-c",
                                        R"(model_instructions_file="/tmp/x\"y\\z/instructions.md")", "-"}));
}

// Names are matched whole, not by prefix: OPENAI_ORG stays although it begins like two of the
// dropped ones.
TEST(CodexSummarizer, EnvironmentDropsKeysAndServersOnly) {
    const std::map<std::string, std::string> from{
        {"HOME", "/home/mina"},          {"OPENAI_API_KEY", "sk"}, {"CODEX_API_KEY", "ck"},
        {"OPENAI_BASE_URL", "http://x"}, {"OPENAI_ORG", "kept"},
    };
    EXPECT_EQ(CodexSummarizer::environment(from),
              (std::map<std::string, std::string>{{"HOME", "/home/mina"}, {"OPENAI_ORG", "kept"}}));
}

TEST(CodexSummarizer, RemovalFailureLogNamesTheError) {
    EXPECT_EQ(CodexSummarizer::removeFailureLogMessage("Permission denied"),
              "Codex 임시 폴더를 지우지 못했다: Permission denied");
}

} // namespace
} // namespace wordlark
