#pragma once

// How the Codex agent is found and started for one polishing run: the executable search, the argument list,
// the child's environment and the names of the run's temporary folder. Running the child is the caller's
// business.

#include "summary/claude_code_summarizer.h"
#include "summary/summary_types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::CodexSummarizer {

// The run's folder is this prefix followed by a fresh UUID; it holds the instructions file.
inline constexpr std::string_view folderPrefix = "Wordlark-codex-";
inline constexpr std::string_view instructionsFileName = "instructions.md";

std::optional<std::string> executable(std::string_view home, const AgentSearch::IsExecutable& isExecutable);

// `instructionsPath` is the plain file-system path of the instructions file.
std::vector<std::string> arguments(SummaryModel model, std::string_view instructionsPath);

// The child's whole environment: the program's own without an API key or another server.
std::map<std::string, std::string> environment(std::map<std::string, std::string> from);

// Log line for a run folder that could not be removed; `error` describes the failure.
std::string removeFailureLogMessage(std::string_view error);

} // namespace wordlark::CodexSummarizer
