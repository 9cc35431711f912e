/*
 * Polishes one text with a single request to the OpenAI service. The constructor settles the
 * endpoint once from the override name, the public base and the wire path; each call posts a body
 * built by OpenAIWire and gives the status and bytes back to it for the outcome.
 */
#include "summary/openai_summarizer.h"

#include "summary/openai_wire.h"
#include "summary/summary_instructions.h"

namespace wordlark {

OpenAISummarizer::OpenAISummarizer(Log& log, std::chrono::milliseconds transferLimit)
    : logger_(log, "summary"), http_(transferLimit),
      endpoint_(summaryEndpoint(baseOverride, publicBase, OpenAIWire::path)) {}

QCoro::Task<SummaryOutcome> OpenAISummarizer::summarize(SummaryRequest request, SummaryModel model,
                                                        std::string key, std::vector<std::string> terms) {
    // An endpoint that could not be made fails each call here, before the key is put in a header.
    if (!endpoint_) {
        co_return SummaryOutcome::of(SummaryOutcome::Kind::failed);
    }
    const std::string body = OpenAIWire::body(SummaryInstructions::system(terms),
                                              SummaryInstructions::userMessage(request), model);
    const std::optional<HttpAnswer> answer =
        co_await http_.post(*endpoint_, OpenAIWire::headers(key), QByteArray::fromStdString(body));
    if (!answer) {
        co_return SummaryOutcome::of(SummaryOutcome::Kind::failed);
    }
    // Borrows the answer's bytes without copying, so answer must outlive it.
    const std::string_view data(answer->body.constData(), static_cast<std::size_t>(answer->body.size()));
    if (answer->status != 200) {
        logger_.error(OpenAIWire::statusLogMessage(answer->status, data));
    }
    SummaryOutcome outcome = OpenAIWire::outcome(answer->status, data);
    // A refusal in a 200 answer is a readable result and is not logged; only a failed one is.
    if (answer->status == 200 && outcome.kind == SummaryOutcome::Kind::failed) {
        logger_.error(OpenAIWire::unreadableLogMessage(data.size()));
    }
    co_return outcome;
}

} // namespace wordlark
