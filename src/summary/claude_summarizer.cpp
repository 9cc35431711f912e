/*
 * Polishes one text with a single HTTP request authorised by the caller's key. The endpoint is
 * worked out once, at construction; each call then builds the body, posts it and has SummaryWire
 * turn status and bytes into the outcome.
 */
#include "summary/claude_summarizer.h"

#include "summary/summary_instructions.h"

namespace wordlark {

ClaudeSummarizer::ClaudeSummarizer(Log& log, std::chrono::milliseconds transferLimit)
    : logger_(log, "summary"), http_(transferLimit),
      endpoint_(summaryEndpoint(baseOverride, publicBase, SummaryWire::path)) {}

QCoro::Task<SummaryOutcome> ClaudeSummarizer::summarize(SummaryRequest request, SummaryModel model,
                                                        std::string key, std::vector<std::string> terms) {
    // Without an endpoint no request is sent, so the key goes nowhere.
    if (!endpoint_) {
        co_return SummaryOutcome::of(SummaryOutcome::Kind::failed);
    }
    const std::string body = SummaryWire::body(SummaryInstructions::system(terms),
                                               SummaryInstructions::userMessage(request), model);
    const std::optional<HttpAnswer> answer =
        co_await http_.post(*endpoint_, SummaryWire::headers(model, key), QByteArray::fromStdString(body));
    if (!answer) {
        co_return SummaryOutcome::of(SummaryOutcome::Kind::failed);
    }
    const std::string_view data(answer->body.constData(), static_cast<std::size_t>(answer->body.size()));
    // Logging does not end the call: the same status and bytes still choose the outcome below.
    if (answer->status != 200) {
        logger_.error(SummaryWire::statusLogMessage(answer->status, data));
    }
    SummaryOutcome outcome = SummaryWire::outcome(answer->status, data);
    // Other statuses were logged above, so a failed answer gets one line, not two.
    if (answer->status == 200 && outcome.kind == SummaryOutcome::Kind::failed) {
        logger_.error(SummaryWire::unreadableLogMessage(data.size()));
    }
    co_return outcome;
}

} // namespace wordlark
