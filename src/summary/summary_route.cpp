/*
 * Carries out one summary call and turns exceptions from it into outcomes. makeSummaryClients()
 * wraps the four clients as callables; runSummaryRoute() hands the request to callClient(), which
 * picks one by route and provider, and catches what comes out of it. Choosing the route and trying
 * another are left to the caller.
 */
#include "summary/summary_route.h"

#include "summary/claude_code_runner.h"
#include "summary/claude_summarizer.h"
#include "summary/codex_runner.h"
#include "summary/openai_summarizer.h"
#include "summary/summary_http.h"

#include <exception>
#include <memory>

namespace wordlark {

namespace {

// The request, key and terms are taken by value so that they live in the coroutine frame across a
// suspension; `clients` is a reference and has to outlive the task.
QCoro::Task<SummaryOutcome> callClient(const SummaryClients& clients, SummaryRequest request,
                                       SummaryModel model, SummaryRoute route, std::optional<std::string> key,
                                       std::vector<std::string> terms) {
    const bool chatGPT = provider(model) == SummaryProvider::chatGPT;
    if (route == SummaryRoute::subscription) {
        const auto& client = chatGPT ? clients.codex : clients.claudeCode;
        co_return co_await client(std::move(request), model, std::move(terms));
    }
    // Tested only on the credit route, so a subscription call works without a key.
    if (!key) {
        co_return SummaryOutcome::of(SummaryOutcome::Kind::failed);
    }
    const auto& client = chatGPT ? clients.openAI : clients.anthropic;
    co_return co_await client(std::move(request), model, std::move(*key), std::move(terms));
}

} // namespace

SummaryClients makeSummaryClients(Log& log, AgentSettings agentSettings) {
    auto claude = std::make_shared<ClaudeSummarizer>(log);
    auto openAI = std::make_shared<OpenAISummarizer>(log);
    auto claudeCode = std::make_shared<ClaudeCodeRunner>(log, agentSettings);
    // Only the last use of the settings may move them; the runner above has to get its copy first.
    auto codex = std::make_shared<CodexRunner>(log, std::move(agentSettings));
    // Each callable shares ownership of its client, which stays alive at least as long as the
    // callable or a copy of it.
    return {
        .anthropic =
            [claude](SummaryRequest request, SummaryModel model, std::string key,
                     std::vector<std::string> terms) {
                return claude->summarize(std::move(request), model, std::move(key), std::move(terms));
            },
        .openAI =
            [openAI](SummaryRequest request, SummaryModel model, std::string key,
                     std::vector<std::string> terms) {
                return openAI->summarize(std::move(request), model, std::move(key), std::move(terms));
            },
        .claudeCode =
            [claudeCode](SummaryRequest request, SummaryModel model, std::vector<std::string> terms) {
                return claudeCode->summarize(std::move(request), model, std::move(terms));
            },
        .codex =
            [codex](SummaryRequest request, SummaryModel model, std::vector<std::string> terms) {
                return codex->summarize(std::move(request), model, std::move(terms));
            },
    };
}

QCoro::Task<SummaryOutcome> runSummaryRoute(const SummaryClients& clients, Log& log, SummaryRequest request,
                                            SummaryModel model, SummaryRoute route,
                                            std::optional<std::string> key, std::vector<std::string> terms) {
    const Logger logger(log, "summary");
    // The await has to stay inside the try: an exception from the client's coroutine comes out
    // where its task is awaited.
    try {
        SummaryOutcome outcome =
            co_await callClient(clients, std::move(request), model, route, std::move(key), std::move(terms));
        co_return outcome;
    } catch (const SummaryTransferError& error) {
        // This handler has to precede the one for std::exception, a base of this error, which
        // would otherwise catch it and turn busy into failed.
        logger.error(std::string(name(provider(model))) + "에 닿지 못했다: " + error.what());
        co_return SummaryOutcome::of(SummaryOutcome::Kind::busy);
    } catch (const std::exception& error) {
        // Does not return here: control goes on to the failed outcome at the end, as it does from
        // the handler below.
        logger.error(std::string("요약 호출 실패: ") + error.what());
    } catch (...) {
        logger.error("요약 호출 실패: 알 수 없는 오류");
    }
    co_return SummaryOutcome::of(SummaryOutcome::Kind::failed);
}

} // namespace wordlark
