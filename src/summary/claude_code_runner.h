#pragma once

#include "platform/log.h"
#include "summary/agent_process.h"
#include "summary/summary_request.h"
#include "summary/summary_types.h"

#include <string>
#include <vector>

namespace wordlark {

// The subscription route of the Claude models: the user's Claude Code agent in one-shot mode, signed in to
// their subscription and never given an API key.
class ClaudeCodeRunner {
public:
    ClaudeCodeRunner(Log& log, AgentSettings settings);

    // Throws AgentFailure, or std::filesystem::filesystem_error when there is no temporary folder.
    QCoro::Task<SummaryOutcome> summarize(SummaryRequest request, SummaryModel model,
                                          std::vector<std::string> terms);

private:
    Logger logger_;
    AgentSettings settings_;
};

} // namespace wordlark
