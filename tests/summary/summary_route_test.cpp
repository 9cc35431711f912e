/*
 * Checks that a summary request reaches the client that fits its route and model, and that a
 * failure comes back as an outcome and a log line instead of an exception. The first test uses
 * fake clients that record their calls and then answer or throw. The second builds the real
 * clients against a local HTTP server and scripted agents in a temporary home, so its replies have
 * to be queued in the order in which the runs use them up.
 */
#include "outcome_printing.h"
#include "summary/agent_process.h"
#include "summary/summary_http.h"
#include "summary/summary_route.h"
#include "support/fake_agent.h"
#include "support/fake_log.h"
#include "support/local_http_server.h"
#include "support/wait_for.h"

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Kind = SummaryOutcome::Kind;

const SummaryRequest request{"회의는 세 시", std::nullopt};
const std::vector<std::string> terms{"Kubernetes"};

// What a fake client does when called: answer, or throw.
enum class Act { answerOutOfCredit, throwTransfer, throwFilesystem, throwOther };

// Being a coroutine, it keeps an exception in the task and rethrows it when the task is awaited.
// The code under test therefore has to catch around the await, not just around the call of the
// client.
QCoro::Task<SummaryOutcome> act(Act what) {
    switch (what) {
    case Act::answerOutOfCredit:
        break;
    case Act::throwTransfer:
        throw SummaryTransferError("Connection refused");
    case Act::throwFilesystem:
        // One of the expected log lines repeats what() of this error, in the form libstdc++ gives
        // it: message, reason, then the path in brackets.
        throw std::filesystem::filesystem_error("cannot create the run folder", "/tmp/x",
                                                std::make_error_code(std::errc::permission_denied));
    case Act::throwOther:
        // Not derived from std::exception, so only a catch-all handler can stop it, and there is
        // no message to log.
        throw 42;
    }
    co_return SummaryOutcome::of(Kind::outOfCredit);
}

// key stays empty for the two agents, whose client functions take no key at all.
struct Call {
    std::string client;
    std::optional<std::string> key;
    bool operator==(const Call&) const = default;
};

// calls lists the clients expected to run, in order, and logged the exact messages. Both are empty
// where nothing should happen.
struct RouteCase {
    const char* what;
    SummaryRoute route;
    SummaryModel model;
    std::optional<std::string> key;
    Act act;
    std::vector<Call> calls;
    SummaryOutcome outcome;
    std::vector<std::string> logged;
};

// A transfer error means that the service could not be reached and becomes busy; anything else
// thrown becomes failed. Credit without a key fails before any client is called and logs nothing.
// On the subscription route a given key is ignored: "k3" does not show up in the recorded call.
TEST(RunSummaryRoute, PicksTheClientAndTurnsWhatItThrowsIntoAnOutcome) {
    const auto outOfCredit = SummaryOutcome::of(Kind::outOfCredit);
    const auto busy = SummaryOutcome::of(Kind::busy);
    const auto failed = SummaryOutcome::of(Kind::failed);
    const std::vector<RouteCase> cases{
        {"credit without a key",
         SummaryRoute::credit,
         SummaryModel::sonnet,
         std::nullopt,
         Act::answerOutOfCredit,
         {},
         failed,
         {}},
        {"credit, Claude",
         SummaryRoute::credit,
         SummaryModel::haiku,
         "k1",
         Act::answerOutOfCredit,
         {{"anthropic", "k1"}},
         outOfCredit,
         {}},
        {"credit, ChatGPT",
         SummaryRoute::credit,
         SummaryModel::gpt6Luna,
         "k2",
         Act::answerOutOfCredit,
         {{"openAI", "k2"}},
         outOfCredit,
         {}},
        {"subscription, ChatGPT with a key",
         SummaryRoute::subscription,
         SummaryModel::gpt6Luna,
         "k3",
         Act::answerOutOfCredit,
         {{"codex", std::nullopt}},
         outOfCredit,
         {}},
        {"subscription, Claude",
         SummaryRoute::subscription,
         SummaryModel::sonnet,
         std::nullopt,
         Act::answerOutOfCredit,
         {{"claudeCode", std::nullopt}},
         outOfCredit,
         {}},
        {"Anthropic unreachable",
         SummaryRoute::credit,
         SummaryModel::sonnet,
         "k",
         Act::throwTransfer,
         {{"anthropic", "k"}},
         busy,
         {"Claude에 닿지 못했다: Connection refused"}},
        {"OpenAI unreachable",
         SummaryRoute::credit,
         SummaryModel::gpt6Luna,
         "k",
         Act::throwTransfer,
         {{"openAI", "k"}},
         busy,
         {"ChatGPT에 닿지 못했다: Connection refused"}},
        {"Codex folder",
         SummaryRoute::subscription,
         SummaryModel::gpt6Luna,
         std::nullopt,
         Act::throwFilesystem,
         {{"codex", std::nullopt}},
         failed,
         {"요약 호출 실패: filesystem error: cannot create the run folder: Permission denied [/tmp/x]"}},
        {"something odd",
         SummaryRoute::subscription,
         SummaryModel::haiku,
         std::nullopt,
         Act::throwOther,
         {{"claudeCode", std::nullopt}},
         failed,
         {"요약 호출 실패: 알 수 없는 오류"}},
    };
    for (const auto& c : cases) {
        // Fresh for each case, as is the log below, so a call or line from one case cannot hide a
        // missing one in the next.
        std::vector<Call> calls;
        const SummaryClients clients{
            .anthropic =
                [&](SummaryRequest, SummaryModel, std::string key, std::vector<std::string>) {
                    calls.push_back({"anthropic", key});
                    return act(c.act);
                },
            .openAI =
                [&](SummaryRequest, SummaryModel, std::string key, std::vector<std::string>) {
                    calls.push_back({"openAI", key});
                    return act(c.act);
                },
            .claudeCode =
                [&](SummaryRequest, SummaryModel, std::vector<std::string>) {
                    calls.push_back({"claudeCode", std::nullopt});
                    return act(c.act);
                },
            .codex =
                [&](SummaryRequest, SummaryModel, std::vector<std::string>) {
                    calls.push_back({"codex", std::nullopt});
                    return act(c.act);
                },
        };
        fakes::FakeLog log;
        // Waits for the task to finish before the case ends, because the clients hold references
        // to calls and to the case.
        EXPECT_EQ(fakes::waitFor(runSummaryRoute(clients, log, request, c.model, c.route, c.key, terms)),
                  c.outcome)
            << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        std::vector<std::string> logged;
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.category, "summary");
            EXPECT_EQ(line.level, LogLevel::error);
            logged.push_back(line.message);
        }
        EXPECT_EQ(logged, c.logged) << c.what;
    }
}

// The real clients end to end: both APIs on the local server, both agents as scripts under a temporary home.
TEST(RunSummaryRoute, EveryRouteRunsWithTheRealClients) {
    fakes::LocalHttpServer server;
    // Both variables are removed again right after the clients are built, while the requests come
    // later. The addresses are thus taken when the clients are made, and other tests do not see
    // them.
    qputenv("ANTHROPIC_BASE_URL", server.base().toUtf8());
    qputenv("OPENAI_BASE_URL", server.base().toUtf8());
    QTemporaryDir root;
    const std::string home = root.path().toStdString() + "/home";
    fakes::FakeAgent claude(root.path() + "/home/.local/bin/claude");
    claude.behave({.output = R"({"subtype":"success","is_error":false,"result":"구독 Claude"})"});
    fakes::FakeAgent codex(root.path() + "/home/.local/bin/codex");
    codex.behave(
        {.output = R"({"type":"item.completed","item":{"type":"agent_message","text":"구독 ChatGPT"}})"});
    // The folder has to exist before the agents run, and it is checked to be empty at the end.
    QDir().mkpath(root.path() + "/tmp");

    AgentSettings agents = AgentSettings::system();
    agents.home = home;
    // Keeps the real check in a copy, because the member it comes from is replaced in the next
    // step and the replacement calls it.
    const auto isExecutable = agents.isExecutable;
    // Accepts only paths inside the temporary home, so that a claude or codex installed on the
    // machine cannot be run in place of the scripts.
    agents.isExecutable = [home, isExecutable](const std::string& path) {
        return path.starts_with(home + "/") && isExecutable(path);
    };
    agents.temporaryFolder = [&root] {
        return std::filesystem::path(root.path().toStdString() + "/tmp");
    };
    fakes::FakeLog log;
    const SummaryClients clients = makeSummaryClients(log, agents);
    qunsetenv("ANTHROPIC_BASE_URL");
    qunsetenv("OPENAI_BASE_URL");

    server.reply(200, R"({"content":[{"type":"text","text":"크레딧 Claude"}],"stop_reason":"end_turn"})");
    server.reply(
        200,
        R"({"status":"completed","output":[{"type":"message","content":[{"type":"output_text","text":"크레딧 ChatGPT"}]}]})");
    // Two dropped connections serve the single last run, which tries twice before it gives up as
    // busy.
    server.reply(fakes::LocalHttpServer::Reply::Mode::closeWithoutAnswer);
    server.reply(fakes::LocalHttpServer::Reply::Mode::closeWithoutAnswer);
    // Passes the key on every route, so that the check at the end also covers the agents.
    auto run = [&](SummaryModel model, SummaryRoute route) {
        return fakes::waitFor(runSummaryRoute(clients, log, request, model, route, "sk-secret", terms));
    };
    EXPECT_EQ(run(SummaryModel::sonnet, SummaryRoute::credit), SummaryOutcome::summary("크레딧 Claude"));
    EXPECT_EQ(run(SummaryModel::gpt6Luna, SummaryRoute::credit), SummaryOutcome::summary("크레딧 ChatGPT"));
    EXPECT_EQ(run(SummaryModel::haiku, SummaryRoute::subscription), SummaryOutcome::summary("구독 Claude"));
    EXPECT_EQ(run(SummaryModel::gpt6Luna, SummaryRoute::subscription),
              SummaryOutcome::summary("구독 ChatGPT"));
    EXPECT_EQ(run(SummaryModel::haiku, SummaryRoute::credit), SummaryOutcome::of(Kind::busy));

    // One request for each of the two successful credit runs and two for the unreachable one make
    // four; the subscription runs must not add any.
    EXPECT_EQ(server.requests.size(), 4);
    // value() gives a default request for an index that is not there, so a missing request fails
    // the comparison instead of ending the program.
    EXPECT_EQ(server.requests.value(0).path, "/v1/messages");
    EXPECT_EQ(server.requests.value(1).path, "/v1/responses");
    EXPECT_TRUE(claude.ran());
    EXPECT_TRUE(codex.ran());
    // Whatever the agents' runs created in the temporary folder must be gone once they have
    // finished.
    EXPECT_TRUE(QDir(root.path() + "/tmp").isEmpty());
    // The two attempts of the last run give one line together. The check has to stop the test if
    // it fails, because the next line reads the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    // Compares only the start, since the rest is the network error text, which is not fixed here.
    EXPECT_TRUE(log.lines[0].message.starts_with("Claude에 닿지 못했다: ")) << log.lines[0].message;
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.message.find("sk-secret"), std::string::npos);
    }
}

} // namespace
} // namespace wordlark
