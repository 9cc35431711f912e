#pragma once

// How the Claude Code agent is found and started for one polishing run: the executable search, the argument
// list and the child's environment. Running the child is the caller's business.

#include "summary/summary_types.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// The executable search shared by the command-line agents.
namespace AgentSearch {

using IsExecutable = std::function<bool(const std::string&)>;

// A place where an agent may be installed: an absolute path, or a path relative to the home folder.
struct Candidate {
    bool underHome;
    std::string_view path;
};

// The first candidate, in order, that `isExecutable` accepts. Candidates under the home folder are only
// tried when `home` is an absolute path, so an unset home never turns into a path relative to the working
// folder.
std::optional<std::string> first(std::span<const Candidate> candidates, std::string_view home,
                                 const IsExecutable& isExecutable);

} // namespace AgentSearch

namespace ClaudeCodeSummarizer {

std::optional<std::string> executable(std::string_view home, const AgentSearch::IsExecutable& isExecutable);

// `systemPrompt` is the full system instructions, passed as one argument.
std::vector<std::string> arguments(SummaryModel model, std::string_view systemPrompt);

// The child's whole environment, made from the program's own: no API key or other server, and no
// nonessential traffic.
std::map<std::string, std::string> environment(std::map<std::string, std::string> from);

} // namespace ClaudeCodeSummarizer

} // namespace wordlark
