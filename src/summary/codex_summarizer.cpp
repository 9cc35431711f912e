/*
 * Decides which Codex executable to run and with which arguments and environment, using the search
 * shared with the Claude Code agent. Unlike there, the system instructions go by file path, not as
 * text.
 */
#include "summary/codex_summarizer.h"

#include "summary/codex_wire.h"

#include <array>

namespace wordlark::CodexSummarizer {

std::optional<std::string> executable(std::string_view home, const AgentSearch::IsExecutable& isExecutable) {
    // Tried in this order, so the copy under the home folder is the last choice.
    static constexpr std::array<AgentSearch::Candidate, 3> candidates{{
        {false, "/opt/homebrew/bin/codex"},
        {false, "/usr/local/bin/codex"},
        {true, ".local/bin/codex"},
    }};
    return AgentSearch::first(candidates, home, isExecutable);
}

// The path is quoted because it becomes a string value in the agent's configuration syntax, where
// a raw quote or backslash would break it. The final "-" makes the agent read its prompt from
// standard input.
std::vector<std::string> arguments(SummaryModel model, std::string_view instructionsPath) {
    return {
        "exec",
        "--json",
        "--ephemeral",
        "--ignore-user-config",
        "--ignore-rules",
        "--skip-git-repo-check",
        "-s",
        "read-only",
        "-m",
        std::string(rawValue(model)),
        "-c",
        "model_reasoning_effort=low",
        "-c",
        "model_instructions_file=" + CodexWire::quoted(instructionsPath),
        "-",
    };
}

std::map<std::string, std::string> environment(std::map<std::string, std::string> from) {
    for (const char* name : {"OPENAI_API_KEY", "CODEX_API_KEY", "OPENAI_BASE_URL"}) {
        from.erase(name);
    }
    return from;
}

std::string removeFailureLogMessage(std::string_view error) {
    return "Codex 임시 폴더를 지우지 못했다: " + std::string(error);
}

} // namespace wordlark::CodexSummarizer
