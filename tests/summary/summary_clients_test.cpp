/*
 * Runs the Claude and OpenAI clients against a local HTTP server and checks what they send,
 * return, log and throw. The fixture redirects both through environment variables, a test queues
 * replies, and waitFor turns the asynchronous result into an outcome or an exception. A complete
 * HTTP answer becomes a SummaryOutcome, with an error line in the log if it could not be used; a
 * transfer that breaks off becomes a SummaryTransferError. Replies must be queued before the call
 * that consumes them. The last test covers the address building by itself and needs no server.
 */
#include "outcome_printing.h"
#include "summary/claude_summarizer.h"
#include "summary/openai_summarizer.h"
#include "summary/openai_wire.h"
#include "summary/summary_instructions.h"
#include "support/fake_log.h"
#include "support/local_http_server.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Kind = SummaryOutcome::Kind;
using Mode = fakes::LocalHttpServer::Reply::Mode;
using namespace std::chrono_literals;

const SummaryRequest request{"오늘 회의는 세 시", std::nullopt};
const std::vector<std::string> terms{"Kubernetes"};
// Long and distinctive, so finding it in a log line or an error text can only mean that the key
// leaked.
constexpr const char* key = "sk-secret-0123456789";

// Points both providers at the local server for the life of a test.
class SummaryClientsTest : public ::testing::Test {
protected:
    // The server is a member and already exists when this body runs. The OpenAI address gets an
    // extra slash at its end, so the path check in that client's test also shows that the slash is
    // not doubled.
    SummaryClientsTest() {
        qputenv(ClaudeSummarizer::baseOverride, server.base().toUtf8());
        qputenv(OpenAISummarizer::baseOverride, server.base().toUtf8() + "/");
    }
    // The variables outlive the fixture, so leaving them set would send later clients to a server
    // that is gone.
    ~SummaryClientsTest() override {
        qunsetenv(ClaudeSummarizer::baseOverride);
        qunsetenv(OpenAISummarizer::baseOverride);
    }

    // Reads the lines the log holds at the moment of the call.
    void expectNoKeyLogged() const {
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.message.find(key), std::string::npos) << line.message;
        }
    }

    // Clients are locals of the test bodies, so they are destroyed before the server and the log
    // they use.
    fakes::LocalHttpServer server;
    fakes::FakeLog log;
};

// Keeps the order in which the headers were sent and ignores the ones Qt adds by itself. Names are
// lowered before the lookup, so wanted must be given in lower case. A header sent twice appears
// twice and fails the comparison.
QList<QByteArray> headerNames(const fakes::LocalHttpServer::Request& sent, const QList<QByteArray>& wanted) {
    QList<QByteArray> names;
    for (const auto& header : sent.headers) {
        if (wanted.contains(header.first.toLower())) {
            names.append(header.first.toLower());
        }
    }
    return names;
}

// The answer text has a space at both ends, so the expected outcome also checks the trimming.
TEST_F(SummaryClientsTest, ClaudeSendsTheMessagesRequestWithItsHeadersInOrder) {
    server.reply(200, R"({"content":[{"type":"text","text":" 다듬은 글 "}],"stop_reason":"end_turn"})");
    ClaudeSummarizer claude(log);
    const SummaryOutcome outcome =
        fakes::waitFor(claude.summarize(request, SummaryModel::sonnet, key, terms));

    EXPECT_EQ(outcome, SummaryOutcome::summary("다듬은 글"));
    ASSERT_EQ(server.requests.size(), 1);
    const auto& sent = server.requests.first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/v1/messages");
    EXPECT_EQ(headerNames(sent, {"content-type", "x-api-key", "anthropic-version", "anthropic-beta"}),
              (QList<QByteArray>{"content-type", "x-api-key", "anthropic-version", "anthropic-beta"}));
    EXPECT_EQ(sent.header("x-api-key"), key);
    EXPECT_EQ(sent.header("anthropic-version"), "2026-10-21");
    EXPECT_EQ(sent.header("anthropic-beta"), "server-side-fallback-2026-07-01");
    // Built with the same functions the client should use. This shows that the request, the terms
    // and the model reach the body; it does not pin the format of the body.
    EXPECT_EQ(sent.body.toStdString(),
              SummaryWire::body(SummaryInstructions::system(terms), SummaryInstructions::userMessage(request),
                                SummaryModel::sonnet));
    EXPECT_TRUE(sent.header("cookie").isEmpty());
    // A compressed answer would lose its announced length, by which a cut answer is told.
    EXPECT_EQ(sent.header("accept-encoding"), "identity");
    // A usable answer leaves no trace in the log.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SummaryClientsTest, OpenAISendsTheResponsesRequestWithABearerKey) {
    server.reply(
        200,
        R"({"status":"completed","output":[{"type":"message","content":[{"type":"output_text","text":"끝"}]}]})");
    OpenAISummarizer openAI(log);
    const SummaryOutcome outcome =
        fakes::waitFor(openAI.summarize(request, SummaryModel::gpt6Luna, key, terms));

    EXPECT_EQ(outcome, SummaryOutcome::summary("끝"));
    ASSERT_EQ(server.requests.size(), 1);
    const auto& sent = server.requests.first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/v1/responses");
    EXPECT_EQ(headerNames(sent, {"content-type", "authorization"}),
              (QList<QByteArray>{"content-type", "authorization"}));
    // The QByteArray is needed because two plain C strings cannot be added.
    EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer ") + key);
    EXPECT_EQ(sent.body.toStdString(),
              OpenAIWire::body(SummaryInstructions::system(terms), SummaryInstructions::userMessage(request),
                               SummaryModel::gpt6Luna));
}

struct AnswerCase {
    const char* what;
    // Selects the client, and with it the model: gpt6Luna for OpenAI, haiku for Claude.
    bool openAI;
    int status;
    QByteArray body;
    SummaryOutcome outcome;
    // The exact messages in order; empty means that nothing may be logged. A refusal is such a
    // case, as it is a valid answer.
    std::vector<std::string> logged;
};

TEST_F(SummaryClientsTest, AnswersBecomeOutcomesWithTheirLogLines) {
    // The Korean letter takes three bytes, so the body has 402. A cut at 400 bytes would keep one
    // byte of the letter; the expected line drops that too and ends after 399.
    const QByteArray longBody = QByteArray(399, 'x') + "가"; // the cut falls inside the last character
    // Whitespace alone is no summary. The log gives the size of such an answer and not its text,
    // and the expected line computes that size from this value.
    const QByteArray blank = R"({"content":[{"type":"text","text":"  "}],"stop_reason":"end_turn"})";
    const QByteArray unfinished =
        R"({"status":"incomplete","output":[{"type":"message","content":[{"type":"output_text","text":"a"}]}]})";
    const std::vector<AnswerCase> cases{
        {"Claude refusal",
         false,
         200,
         R"({"content":[{"type":"text","text":"no"}],"stop_reason":"refusal"})",
         SummaryOutcome::of(Kind::refused),
         {}},
        {"Claude blank text",
         false,
         200,
         blank,
         SummaryOutcome::of(Kind::failed),
         {"Claude 응답을 읽지 못했다: " + std::to_string(blank.size()) + "바이트"}},
        {"Claude out of credit",
         false,
         400,
         R"({"error":{"message":"Your CREDIT Balance is too low"}})",
         SummaryOutcome::of(Kind::outOfCredit),
         {R"(Claude 응답 400: {"error":{"message":"Your CREDIT Balance is too low"}})"}},
        {"Claude key rejected",
         false,
         401,
         "{}",
         SummaryOutcome::of(Kind::keyRejected),
         {"Claude 응답 401: {}"}},
        {"Claude overloaded", false, 529, "", SummaryOutcome::of(Kind::busy), {"Claude 응답 529: "}},
        {"Claude long body",
         false,
         404,
         longBody,
         SummaryOutcome::of(Kind::failed),
         {"Claude 응답 404: " + std::string(399, 'x')}},
        {"Claude invalid UTF-8",
         false,
         500,
         "\xff\xfe",
         SummaryOutcome::of(Kind::busy),
         {"Claude 응답 500: 읽을 수 없는 응답"}},
        {"OpenAI quota",
         true,
         429,
         R"({"error":{"code":"insufficient_quota"}})",
         SummaryOutcome::of(Kind::outOfCredit),
         {R"(OpenAI 응답 429: {"error":{"code":"insufficient_quota"}})"}},
        {"OpenAI 400", true, 400, "{}", SummaryOutcome::of(Kind::failed), {"OpenAI 응답 400: {}"}},
        {"OpenAI unfinished",
         true,
         200,
         unfinished,
         SummaryOutcome::of(Kind::failed),
         {"OpenAI 응답을 읽지 못했다: " + std::to_string(unfinished.size()) + "바이트"}},
    };
    // Both clients serve all their cases in turn, so a result must not depend on the answer before
    // it.
    ClaudeSummarizer claude(log);
    OpenAISummarizer openAI(log);
    for (const auto& c : cases) {
        // Without this the lines of earlier cases would be compared again.
        log.lines.clear();
        server.reply(c.status, c.body);
        const SummaryOutcome outcome =
            c.openAI ? fakes::waitFor(openAI.summarize(request, SummaryModel::gpt6Luna, key, terms))
                     : fakes::waitFor(claude.summarize(request, SummaryModel::haiku, key, terms));
        EXPECT_EQ(outcome, c.outcome) << c.what;
        // Category and level are the same for all cases and are checked in the loop; the messages
        // are gathered for one comparison with the expected list.
        std::vector<std::string> logged;
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.category, "summary");
            EXPECT_EQ(line.level, LogLevel::error);
            logged.push_back(line.message);
        }
        EXPECT_EQ(logged, c.logged) << c.what;
    }
    expectNoKeyLogged();
}

// The first call uses up the reply that never comes and ends by the client's time limit. The
// second uses up both closing replies, since Qt's repeat meets a closed connection too.
TEST_F(SummaryClientsTest, TransferFailuresAreThrown) {
    server.reply(Mode::neverAnswer);
    // Qt sends a request once more when the connection closes before any answer.
    server.reply(Mode::closeWithoutAnswer);
    server.reply(Mode::closeWithoutAnswer);
    // A short limit keeps the wait for the silent server brief.
    ClaudeSummarizer claude(log, 200ms);
    EXPECT_THROW(fakes::waitFor(claude.summarize(request, SummaryModel::haiku, key, terms)),
                 SummaryTransferError);
    EXPECT_THROW(fakes::waitFor(claude.summarize(request, SummaryModel::haiku, key, terms)),
                 SummaryTransferError);
    // One request for the call that timed out and two for the one Qt repeated.
    EXPECT_EQ(server.requests.size(), 3);

    // Nothing is expected to listen on port 1, so the connection is refused at once. The variable
    // is set before the client is made.
    qputenv(OpenAISummarizer::baseOverride, "http://127.0.0.1:1");
    OpenAISummarizer refused(log);
    // EXPECT_THROW would not give access to the error, and its text must be searched for the key.
    try {
        fakes::waitFor(refused.summarize(request, SummaryModel::gpt6Luna, key, terms));
        ADD_FAILURE() << "a refused connection was not thrown";
    } catch (const SummaryTransferError& error) {
        EXPECT_EQ(std::string(error.what()).find(key), std::string::npos);
    }
    expectNoKeyLogged();
}

// The transfer ends early at a moment that races with the end of the body, so each case runs many times.
TEST_F(SummaryClientsTest, AnAnswerShorterThanItsAnnouncedLengthIsATransferError) {
    const QByteArray claudeAnswer =
        R"({"content":[{"type":"text","text":"다듬은 글"}],"stop_reason":"end_turn"})";
    const QByteArray openAIAnswer =
        R"({"status":"completed","output":[{"type":"message","content":[{"type":"output_text","text":"끝"}]}]})";
    // Read in full with status 400, this would mean outOfCredit. The cases cut it after 10 bytes,
    // and neither that status nor a 401 may become an outcome once the body is incomplete.
    const QByteArray creditError = R"({"error":{"message":"Your credit balance is too low"}})";
    // Padding after a whole answer: what arrives before the cut is a valid answer by itself.
    const QByteArray padding(8192, ' ');
    struct Case {
        const char* what;
        bool openAI;
        // The last value of a reply is the number of body bytes sent before the connection breaks.
        // With the size of the answer itself, a full valid JSON document arrives and the announced
        // padding does not.
        fakes::LocalHttpServer::Reply reply;
    };
    const std::vector<Case> cases{
        {"cut inside the JSON", false, {Mode::cutShort, 200, claudeAnswer, {}, claudeAnswer.size() / 2}},
        {"cut after a valid answer",
         false,
         {Mode::cutShort, 200, claudeAnswer + padding, {}, claudeAnswer.size()}},
        {"reset after a valid answer",
         false,
         {Mode::resetMidway, 200, claudeAnswer + padding, {}, claudeAnswer.size()}},
        {"cut error answer", false, {Mode::cutShort, 400, creditError + padding, {}, 10}},
        {"cut rejection", false, {Mode::cutShort, 401, creditError + padding, {}, 10}},
        {"OpenAI cut after a valid answer",
         true,
         {Mode::cutShort, 200, openAIAnswer + padding, {}, openAIAnswer.size()}},
    };
    const int rounds = 50;
    ClaudeSummarizer claude(log);
    OpenAISummarizer openAI(log);
    for (int round = 0; round < rounds; ++round) {
        for (const Case& c : cases) {
            // One reply is queued for one call, which keeps the server's queue in step with the
            // cases.
            server.reply(c.reply);
            try {
                const SummaryOutcome outcome =
                    c.openAI ? fakes::waitFor(openAI.summarize(request, SummaryModel::gpt6Luna, key, terms))
                             : fakes::waitFor(claude.summarize(request, SummaryModel::haiku, key, terms));
                // Reached only when no exception came, so the outcome is printed to show what the
                // cut answer was taken for.
                ADD_FAILURE() << c.what << ", round " << round << ": taken as an answer, "
                              << testing::PrintToString(outcome);
            } catch (const SummaryTransferError&) {
            }
        }
    }
    // 50 rounds of 6 cases make 300 requests. A higher number would mean that a broken answer was
    // requested again, as happens when a connection closes before any answer.
    EXPECT_EQ(server.requests.size(), rounds * cases.size());
    expectNoKeyLogged();
}

// Following a redirect would send the request on to an address named by the answer. Instead, the
// redirect status counts as a failure and is logged with its body like other unusable statuses.
TEST_F(SummaryClientsTest, ARedirectIsAnAnswerOfItsOwnAndIsNotFollowed) {
    ClaudeSummarizer claude(log);
    OpenAISummarizer openAI(log);
    for (const int status : {301, 302, 303, 307, 308}) {
        for (const bool chatGPT : {false, true}) {
            log.lines.clear();
            // The address in the header leads back to this server, so a client that followed it
            // would be seen in the request list.
            server.reply(
                {Mode::answer, status, "moved", {{"Location", server.base().toUtf8() + "/elsewhere"}}, 0});
            const SummaryOutcome outcome =
                chatGPT ? fakes::waitFor(openAI.summarize(request, SummaryModel::gpt6Luna, key, terms))
                        : fakes::waitFor(claude.summarize(request, SummaryModel::haiku, key, terms));
            EXPECT_EQ(outcome, SummaryOutcome::of(Kind::failed)) << status;
            ASSERT_EQ(log.lines.size(), 1u) << status;
            EXPECT_EQ(log.lines[0].message, std::string(chatGPT ? "OpenAI" : "Claude") + " 응답 " +
                                                std::to_string(status) + ": moved");
        }
    }
    // Five statuses for two clients give ten requests; a followed redirect would add to them.
    ASSERT_EQ(server.requests.size(), 10);
    for (const auto& sent : server.requests) {
        EXPECT_NE(sent.path, "/elsewhere");
    }
}

// Plain http is refused for a remote host, though the fixture shows that it works for the local
// server. A text that is no address and a scheme other than http are refused as well. The outcome
// is failed and not a SummaryTransferError, which is what a broken connection gives.
TEST_F(SummaryClientsTest, AnAddressThatCannotCarryTheKeySafelySendsNothing) {
    for (const char* base : {"http://example.com", "not a url", "ftp://127.0.0.1"}) {
        // Overwrites the address from the fixture, whose destructor removes the variable
        // afterwards.
        qputenv(ClaudeSummarizer::baseOverride, base);
        ClaudeSummarizer claude(log);
        EXPECT_EQ(fakes::waitFor(claude.summarize(request, SummaryModel::haiku, key, terms)),
                  SummaryOutcome::of(Kind::failed))
            << base;
    }
    EXPECT_TRUE(server.requests.empty());
}

// Uses a variable name of its own and clears it first, so a value from the environment cannot
// decide the first check.
TEST(SummaryEndpoint, UsesThePublicHostUnlessOverridden) {
    qunsetenv("WORDLARK_TEST_BASE");
    EXPECT_EQ(summaryEndpoint("WORDLARK_TEST_BASE", "https://api.anthropic.com", "/v1/messages"),
              QUrl("https://api.anthropic.com/v1/messages"));
    // A path in the override is kept and the new path goes after it. The slash at its end merges
    // with the leading one, giving /anthropic/v1/messages.
    qputenv("WORDLARK_TEST_BASE", "https://proxy.example/anthropic/");
    EXPECT_EQ(summaryEndpoint("WORDLARK_TEST_BASE", "https://api.anthropic.com", "/v1/messages"),
              QUrl("https://proxy.example/anthropic/v1/messages"));
    // Without a slash at the end the paths still join correctly, and plain http is accepted for
    // localhost along with its port.
    qputenv("WORDLARK_TEST_BASE", "http://localhost:8080");
    EXPECT_EQ(summaryEndpoint("WORDLARK_TEST_BASE", "https://api.anthropic.com", "/v1/messages"),
              QUrl("http://localhost:8080/v1/messages"));
    qunsetenv("WORDLARK_TEST_BASE");
}

} // namespace
} // namespace wordlark
