/*
 * Polishes one text by running the user's Claude Code agent as a child process. Each request finds
 * the executable, builds an AgentLaunch with the system instructions in the arguments and the user
 * message as input, awaits the child, and lets SubscriptionWire turn exit status and output into
 * the outcome.
 */
#include "summary/claude_code_runner.h"

#include "summary/subscription_wire.h"
#include "summary/summary_instructions.h"

namespace wordlark {

ClaudeCodeRunner::ClaudeCodeRunner(Log& log, AgentSettings settings)
    : logger_(log, "summary"), settings_(std::move(settings)) {}

QCoro::Task<SummaryOutcome> ClaudeCodeRunner::summarize(SummaryRequest request, SummaryModel model,
                                                        std::vector<std::string> terms) {
    const std::optional<std::string> executable =
        ClaudeCodeSummarizer::executable(settings_.home, settings_.isExecutable);
    // A missing agent is an ordinary outcome, not an exception, and it ends the run before a
    // launch is built.
    if (!executable) {
        co_return SummaryOutcome::of(SummaryOutcome::Kind::noClaudeCode);
    }
    AgentLaunch launch{
        .executable = QString::fromStdString(*executable),
        .arguments = ClaudeCodeSummarizer::arguments(model, SummaryInstructions::system(terms)),
        .environment = ClaudeCodeSummarizer::environment(settings_.environment),
        .directory = QString::fromStdString(settings_.temporaryFolder().string()),
        .input = QByteArray::fromStdString(SummaryInstructions::userMessage(request)),
    };
    const AgentResult result = co_await runAgent(std::move(launch), settings_.limits);
    // The view borrows the bytes of result, which must stay alive until the outcome is made.
    const std::string_view output(result.output.constData(), static_cast<std::size_t>(result.output.size()));
    SummaryOutcome outcome = SubscriptionWire::outcome(result.status, output);
    if (outcome.kind != SummaryOutcome::Kind::summary) {
        // The message gets the status and the byte count, not the output itself.
        logger_.error(SubscriptionWire::failureLogMessage(result.status, output.size()));
    }
    co_return outcome;
}

} // namespace wordlark
