#pragma once

#include "platform/log.h"
#include "summary/summary_request.h"
#include "summary/summary_types.h"

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <vector>

namespace wordlark {

struct AgentSettings;

// The four ways to polish. The program passes the real clients (makeSummaryClients); tests pass their own.
struct SummaryClients {
    using CreditClient = std::function<QCoro::Task<SummaryOutcome>(
        SummaryRequest, SummaryModel, std::string key, std::vector<std::string> terms)>;
    using SubscriptionClient = std::function<QCoro::Task<SummaryOutcome>(SummaryRequest, SummaryModel,
                                                                         std::vector<std::string> terms)>;

    CreditClient anthropic;
    CreditClient openAI;
    SubscriptionClient claudeCode;
    SubscriptionClient codex;
};

// The real clients, each created once and shared by all calls.
SummaryClients makeSummaryClients(Log& log, AgentSettings agentSettings);

// Runs one polishing attempt on `route` with the client of the model's provider. Never throws: a failed
// transfer becomes `busy`, any other error `failed`, each logged. `key` is used by the credit route only.
QCoro::Task<SummaryOutcome> runSummaryRoute(const SummaryClients& clients, Log& log, SummaryRequest request,
                                            SummaryModel model, SummaryRoute route,
                                            std::optional<std::string> key, std::vector<std::string> terms);

} // namespace wordlark
