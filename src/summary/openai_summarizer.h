#pragma once

#include "platform/log.h"
#include "summary/summary_http.h"
#include "summary/summary_request.h"
#include "summary/summary_types.h"

#include <string>
#include <vector>

namespace wordlark {

// The credit route of GPT-6 Luna: one request to the OpenAI Responses API with the user's key.
// Shared by every such request of the process.
class OpenAISummarizer {
public:
    static constexpr std::string_view publicBase = "https://api.openai.com";
    static constexpr const char* baseOverride = "OPENAI_BASE_URL";

    explicit OpenAISummarizer(Log& log,
                              std::chrono::milliseconds transferLimit = SummaryHttp::defaultTransferLimit);

    // Throws SummaryTransferError when the transfer fails.
    QCoro::Task<SummaryOutcome> summarize(SummaryRequest request, SummaryModel model, std::string key,
                                          std::vector<std::string> terms);

private:
    Logger logger_;
    SummaryHttp http_;
    std::optional<QUrl> endpoint_;
};

} // namespace wordlark
