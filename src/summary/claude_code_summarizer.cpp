/*
 * Decides which Claude Code executable to run and with which arguments and environment. The search
 * walks a fixed candidate list in order and asks the given predicate about each full path.
 */
#include "summary/claude_code_summarizer.h"

#include <array>

namespace wordlark {

namespace AgentSearch {

std::optional<std::string> first(std::span<const Candidate> candidates, std::string_view home,
                                 const IsExecutable& isExecutable) {
    const bool homeUsable = !home.empty() && home.front() == '/';
    for (const auto& candidate : candidates) {
        std::string path;
        if (candidate.underHome) {
            if (!homeUsable) {
                // Skips this candidate alone, so absolute paths further down the list are still
                // tried with an unset home.
                continue;
            }
            path = std::string(home);
            // Home "/home/ann" and ".local/bin/claude" give "/home/ann/.local/bin/claude"; a home
            // that already ends in a slash gets no second one.
            if (path.back() != '/') {
                path += '/';
            }
        }
        path += candidate.path;
        if (isExecutable(path)) {
            return path;
        }
    }
    return std::nullopt;
}

} // namespace AgentSearch

namespace ClaudeCodeSummarizer {

std::optional<std::string> executable(std::string_view home, const AgentSearch::IsExecutable& isExecutable) {
    // Order is priority: a copy in the home folder's .local/bin wins over one in /usr/local/bin.
    static constexpr std::array<AgentSearch::Candidate, 4> candidates{{
        {true, ".local/bin/claude"},
        {false, "/opt/homebrew/bin/claude"},
        {false, "/usr/local/bin/claude"},
        {true, ".claude/local/claude"},
    }};
    return AgentSearch::first(candidates, home, isExecutable);
}

std::vector<std::string> arguments(SummaryModel model, std::string_view systemPrompt) {
    return {
        "-p",
        "--setting-sources",
        "",
        "--strict-mcp-config",
        "--tools",
        "",
        "--no-session-persistence",
        "--output-format",
        "json",
        "--model",
        std::string(rawValue(model)),
        "--system-prompt",
        std::string(systemPrompt),
    };
}

// The map is taken by value, so erasing here leaves the caller's environment as it was.
std::map<std::string, std::string> environment(std::map<std::string, std::string> from) {
    for (const char* name : {"ANTHROPIC_API_KEY", "ANTHROPIC_AUTH_TOKEN", "ANTHROPIC_BASE_URL"}) {
        from.erase(name);
    }
    // Replaces an inherited value too; a plain insert would keep it.
    from.insert_or_assign("CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", std::string("1"));
    return from;
}

} // namespace ClaudeCodeSummarizer

} // namespace wordlark
