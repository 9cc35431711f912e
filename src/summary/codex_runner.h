#pragma once

#include "platform/log.h"
#include "summary/agent_process.h"
#include "summary/summary_request.h"
#include "summary/summary_types.h"

#include <string>
#include <vector>

namespace wordlark {

// The subscription route of GPT-6 Luna: the user's Codex agent, run read-only without their configuration.
// Each run works in a folder of its own, private to the user, that is removed however the run ends.
class CodexRunner {
public:
    CodexRunner(Log& log, AgentSettings settings);

    // Throws AgentFailure, or std::filesystem::filesystem_error when the run folder or its instructions file
    // cannot be made.
    QCoro::Task<SummaryOutcome> summarize(SummaryRequest request, SummaryModel model,
                                          std::vector<std::string> terms);

private:
    Logger logger_;
    AgentSettings settings_;
};

} // namespace wordlark
