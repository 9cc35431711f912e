/*
 * Runs the Claude Code and Codex runners against fake agent programs in a temporary home, and
 * checks both what reached the child process and what came back as an outcome. A test sets the
 * fake's behaviour, starts a summary, waits for the task, then reads the arguments, input, folder
 * and environment that the fake recorded. An agent that runs and gives no usable text yields an
 * outcome and a log line, while one that cannot be started throws. The RunAgent tests call the
 * process layer directly, without a home or a log.
 */
#include "outcome_printing.h"
#include "summary/claude_code_runner.h"
#include "summary/codex_runner.h"
#include "summary/codex_summarizer.h"
#include "summary/summary_instructions.h"
#include "support/fake_agent.h"
#include "support/fake_log.h"
#include "support/wait_for.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace wordlark {
namespace {

using Kind = SummaryOutcome::Kind;
using Behaviour = fakes::FakeAgent::Behaviour;
using namespace std::chrono_literals;

const SummaryRequest request{"내일 세 시 회의", std::string("내일 세시 회의")};
const std::vector<std::string> terms{"Kubernetes"};

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A temporary home with the agents under ~/.local/bin, a private temporary folder and a made-up inherited
// environment.
class AgentRunnersTest : public ::testing::Test {
protected:
    AgentRunnersTest() {
        QDir().mkpath(home());
        QDir().mkpath(temporary());
        settings.home = utf8(home());
        // The two agents must each lose their own keys and keep the other's: ANTHROPIC_API_KEY is
        // gone for Claude Code but reaches Codex, and OPENAI_API_KEY the reverse. KEEP_ME must
        // reach both. The traffic switch starts at "0", so the "1" that Claude Code's child sees
        // can only have been set on the way.
        settings.environment = {
            {"PATH", "/usr/bin:/bin"},
            {"HOME", utf8(home())},
            {"KEEP_ME", "yes"},
            {"ANTHROPIC_API_KEY", "sk-ant"},
            {"ANTHROPIC_AUTH_TOKEN", "token"},
            {"ANTHROPIC_BASE_URL", "http://elsewhere"},
            {"CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", "0"},
            {"OPENAI_API_KEY", "sk-oai"},
            {"CODEX_API_KEY", "sk-codex"},
            {"OPENAI_BASE_URL", "http://elsewhere"},
        };
        // Only the agents of this test: never one that happens to be installed on the machine.
        const std::string prefix = utf8(home()) + "/";
        // The prefix is captured by value because this function is called long after the
        // constructor has returned. Its closing slash keeps a sibling such as "home2" from
        // matching.
        settings.isExecutable = [prefix](const std::string& path) {
            return path.starts_with(prefix) && QFileInfo(QString::fromStdString(path)).isExecutable();
        };
        settings.temporaryFolder = [this] {
            return std::filesystem::path(utf8(temporary()));
        };
        // No agent of these tests meets the watchdog unless it hangs, however loaded the machine.
        settings.limits = {.watchdog = 10s, .killGrace = 400ms};
    }

    // For an agent that hangs: a watchdog that a loaded machine still lets the agent print before.
    AgentSettings hangingSettings() const {
        // Only the watchdog is shortened; the 400 ms killGrace stays, so even an agent that
        // ignores SIGTERM is gone well within the test's five seconds.
        AgentSettings impatient = settings;
        impatient.limits.watchdog = 1s;
        return impatient;
    }

    QString home() const { return root.path() + "/home"; }
    QString temporary() const { return root.path() + "/tmp"; }

    // Lists whatever a Codex run left behind, files and hidden entries included, so an empty list
    // means nothing with the prefix remains.
    QStringList runFolders() const {
        return QDir(temporary())
            .entryList({QString::fromUtf8(CodexSummarizer::folderPrefix) + "*"},
                       QDir::AllEntries | QDir::Hidden);
    }

    // Returns the messages alone, and checks on the way that each line was logged under "summary".
    std::vector<std::string> loggedMessages() const {
        std::vector<std::string> messages;
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.category, "summary");
            messages.push_back(line.message);
        }
        return messages;
    }

    // Declared first and so destroyed last: the folder outlives the settings, whose
    // temporaryFolder function reads its path through the fixture.
    QTemporaryDir root;
    fakes::FakeLog log;
    AgentSettings settings;
};

QStringList qt(const std::vector<std::string>& list) {
    QStringList result;
    for (const auto& item : list) {
        result.append(QString::fromStdString(item));
    }
    return result;
}

// The "\n" stays a JSON escape inside the raw string. The leading blanks and the decoded line
// break must both be trimmed, leaving "다듬은 글".
constexpr const char* claudeSuccess =
    R"({"type":"result","subtype":"success","is_error":false,"result":"  다듬은 글\n"})";

TEST_F(AgentRunnersTest, ClaudeCodeRunsWithItsArgumentsEnvironmentAndInput) {
    fakes::FakeAgent claude(home() + "/.local/bin/claude");
    claude.behave({.output = claudeSuccess});
    ClaudeCodeRunner runner(log, settings);

    EXPECT_EQ(fakes::waitFor(runner.summarize(request, SummaryModel::sonnet, terms)),
              SummaryOutcome::summary("다듬은 글"));
    EXPECT_EQ(claude.arguments(),
              qt(ClaudeCodeSummarizer::arguments(SummaryModel::sonnet, SummaryInstructions::system(terms))));
    EXPECT_EQ(claude.input().toStdString(), SummaryInstructions::userMessage(request));
    // Claude Code runs in the temporary folder itself, with no folder of its own. The canonical
    // path is compared because a child sees its working directory with symbolic links resolved.
    EXPECT_EQ(claude.directory(), QFileInfo(temporary()).canonicalFilePath());
    const auto environment = claude.environment();
    for (const char* removed : {"ANTHROPIC_API_KEY", "ANTHROPIC_AUTH_TOKEN", "ANTHROPIC_BASE_URL"}) {
        EXPECT_FALSE(environment.contains(removed)) << removed;
    }
    EXPECT_EQ(environment.at("CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC"), "1");
    EXPECT_EQ(environment.at("KEEP_ME"), "yes");
    EXPECT_EQ(environment.at("OPENAI_API_KEY"), "sk-oai");
    // Replaced, not added to: nothing of the test program's own environment reaches the child.
    EXPECT_FALSE(environment.contains("QT_QPA_PLATFORM"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AgentRunnersTest, ClaudeCodeThatIsNotInstalledStartsNothing) {
    ClaudeCodeRunner runner(log, settings);
    EXPECT_EQ(fakes::waitFor(runner.summarize(request, SummaryModel::haiku, terms)),
              SummaryOutcome::of(Kind::noClaudeCode));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AgentRunnersTest, ClaudeCodeAnswersThatGiveNoTextAreLogged) {
    struct Case {
        Behaviour behaviour;
        SummaryOutcome outcome;
    };
    // A good answer does not outweigh exit status 1, a reported 529 turns the failure into busy,
    // and exit status 0 with no output is still a failure.
    const std::vector<Case> cases{
        {{.output = claudeSuccess, .exitStatus = 1}, SummaryOutcome::of(Kind::failed)},
        {{.output = R"({"api_error_status":529,"is_error":true})", .exitStatus = 1},
         SummaryOutcome::of(Kind::busy)},
        {{.output = "", .exitStatus = 0}, SummaryOutcome::of(Kind::failed)},
    };
    fakes::FakeAgent claude(home() + "/.local/bin/claude");
    ClaudeCodeRunner runner(log, settings);
    for (const auto& c : cases) {
        log.lines.clear();
        claude.behave(c.behaviour);
        EXPECT_EQ(fakes::waitFor(runner.summarize(request, SummaryModel::haiku, terms)), c.outcome);
        // The log line gives the exit status and the byte count but none of the answer's text. The
        // empty answer, for example, is logged as status 0 and 0 bytes.
        EXPECT_EQ(loggedMessages(),
                  std::vector<std::string>{"구독으로 다듬지 못했다: 종료 " +
                                           std::to_string(c.behaviour.exitStatus) + ", " +
                                           std::to_string(c.behaviour.output.size()) + "바이트"});
    }
}

TEST_F(AgentRunnersTest, TheWatchdogEndsAnAgentThatRunsTooLongEvenWhenItIgnoresSigterm) {
    struct Case {
        bool ignoreTerminate;
        // The number of the signal that ended the child, which is reported as its status: 15 is
        // SIGTERM, 9 is SIGKILL for the agent that ignores the first.
        int status;
    };
    fakes::FakeAgent claude(home() + "/.local/bin/claude");
    ClaudeCodeRunner runner(log, hangingSettings());
    for (const Case c : {Case{false, 15}, Case{true, 9}}) {
        log.lines.clear();
        claude.behave({.output = claudeSuccess, .hang = true, .ignoreTerminate = c.ignoreTerminate});
        QElapsedTimer clock;
        clock.start();
        // The answer printed before the hang is read, but a child ended by a signal did not succeed.
        EXPECT_EQ(fakes::waitFor(runner.summarize(request, SummaryModel::haiku, terms)),
                  SummaryOutcome::of(Kind::failed));
        EXPECT_LT(clock.elapsed(), 5000) << "the agent sleeps for 30 s";
        EXPECT_GE(clock.elapsed(), 950); // the watchdog's second, less the timers' coarseness
        // The byte count equals the whole answer, which shows that the output was collected
        // although the run failed.
        EXPECT_EQ(loggedMessages(),
                  std::vector<std::string>{"구독으로 다듬지 못했다: 종료 " + std::to_string(c.status) + ", " +
                                           std::to_string(std::strlen(claudeSuccess)) + "바이트"});
    }
}

TEST_F(AgentRunnersTest, AnAgentThatCannotStartIsThrown) {
    const QString path = home() + "/.local/bin/claude";
    QDir().mkpath(QFileInfo(path).path());
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The file exists and is executable, so the search finds it; only starting it fails, as its
    // interpreter is missing. That must throw rather than count as not installed.
    script.write("#!/nonexistent/interpreter\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ClaudeCodeRunner runner(log, settings);
    EXPECT_THROW(fakes::waitFor(runner.summarize(request, SummaryModel::haiku, terms)), AgentFailure);
}

TEST(RunAgent, LargeInputAndOutputPassIntact) {
    QTemporaryDir folder;
    fakes::FakeAgent agent(folder.path() + "/agent");
    // Both directions carry far more than a Linux pipe holds by default (64 KiB), so neither can
    // pass in a single write.
    const QByteArray output(300'000, 'o');
    agent.behave({.output = output, .exitStatus = 3});
    const QByteArray input(1'000'000, 'i');
    // The empty argument must arrive as an argument of its own, and the non-ASCII one unchanged.
    // Status 3 is handed back as a result, since at this level a non-zero exit is not a failure.
    const AgentResult result = fakes::waitFor(runAgent({.executable = folder.path() + "/agent",
                                                        .arguments = {"", "두 번째", "--x"},
                                                        .environment = {},
                                                        .directory = folder.path(),
                                                        .input = input}));
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.output, output);
    EXPECT_EQ(agent.input(), input);
    EXPECT_EQ(agent.arguments(), (QStringList{"", "두 번째", "--x"}));
}

// A child that reads no input and has ended before the event loop runs again is a run like any other, with
// its status and its output.
TEST(RunAgent, AnAgentThatEndsBeforeItsStartIsNoticedIsARun) {
    QTemporaryDir folder;
    fakes::FakeAgent agent(folder.path() + "/agent");
    // Reading nothing is harmless here because the input is empty, so nothing is left unread.
    agent.behave({.output = claudeSuccess, .exitStatus = 2, .readBytes = 0});
    QCoro::Task<AgentResult> running = runAgent({.executable = folder.path() + "/agent",
                                                 .arguments = {},
                                                 .environment = {},
                                                 .directory = folder.path(),
                                                 .input = {}});
    // A plain sleep, unlike QTest::qWait, keeps the event loop from running, so the child has time
    // to end before its start has been handled.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const AgentResult result = fakes::waitFor(std::move(running));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output, QByteArray(claudeSuccess));
}

// The child leaves while its input is still being written, a race with the writing that the unmended runner
// lost in most rounds: twenty rounds.
TEST(RunAgent, AnInputTheAgentLeavesUnreadIsAFailureEveryTime) {
    QTemporaryDir folder;
    fakes::FakeAgent agent(folder.path() + "/agent");
    agent.behave({.output = claudeSuccess, .readBytes = 16});
    // Several times what a pipe holds.
    const QByteArray input(256 * 1024, 'i');
    for (int round = 0; round < 20; ++round) {
        // Throwing is the expected path, hence the empty catch. A run that returns is recorded
        // with ADD_FAILURE, which lets the remaining rounds go on.
        try {
            const AgentResult result = fakes::waitFor(runAgent({.executable = folder.path() + "/agent",
                                                                .arguments = {},
                                                                .environment = {},
                                                                .directory = folder.path(),
                                                                .input = input}));
            ADD_FAILURE() << "round " << round << ": taken as a run with status " << result.status;
        } catch (const AgentFailure&) {
        }
    }
    // The agent did start and take its 16 bytes, so the failures come from the unread rest and not
    // from the start.
    EXPECT_EQ(agent.input(), input.left(16));
}

// One JSON event per line. The answer is the text of the agent_message item, trimmed to "끝난 글";
// the first event adds nothing to it.
constexpr const char* codexSuccess =
    "{\"type\":\"thread.started\"}\n"
    "{\"type\":\"item.completed\",\"item\":{\"type\":\"agent_message\",\"text\":\" 끝난 글 \"}}\n";

TEST_F(AgentRunnersTest, CodexRunsInAPrivateFolderThatIsRemovedAfterwards) {
    fakes::FakeAgent codex(home() + "/.local/bin/codex");
    // The run's folder is gone by the time the task finishes, so the fake copies it while running
    // and the instructions are read from that copy.
    codex.behave({.output = codexSuccess, .copyFolder = true});
    CodexRunner runner(log, settings);

    EXPECT_EQ(fakes::waitFor(runner.summarize(request, SummaryModel::gpt6Luna, terms)),
              SummaryOutcome::summary("끝난 글"));
    EXPECT_TRUE(runFolders().isEmpty());

    const QString folder = codex.directory();
    EXPECT_EQ(QFileInfo(folder).path(), QFileInfo(temporary()).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("Wordlark-codex-"));
    // The prefix has 15 characters, and exactly 36 more must follow it.
    EXPECT_EQ(QFileInfo(folder).fileName().size(), 15 + 36);
    EXPECT_EQ(codex.folderMode(), "700");
    // The system instructions travel as a file whose path is an argument, whereas Claude Code gets
    // their text in the argument itself. The user's message goes through the input for both.
    EXPECT_EQ(codex.arguments(),
              qt(CodexSummarizer::arguments(SummaryModel::gpt6Luna, utf8(folder + "/instructions.md"))));
    QFile instructions(codex.folderCopy() + "/instructions.md");
    ASSERT_TRUE(instructions.open(QIODevice::ReadOnly));
    EXPECT_EQ(instructions.readAll().toStdString(), SummaryInstructions::system(terms));
    EXPECT_EQ(codex.input().toStdString(), SummaryInstructions::userMessage(request));

    const auto environment = codex.environment();
    for (const char* removed : {"OPENAI_API_KEY", "CODEX_API_KEY", "OPENAI_BASE_URL"}) {
        EXPECT_FALSE(environment.contains(removed)) << removed;
    }
    EXPECT_EQ(environment.at("KEEP_ME"), "yes");
    EXPECT_EQ(environment.at("ANTHROPIC_API_KEY"), "sk-ant");
    EXPECT_FALSE(environment.contains("QT_QPA_PLATFORM"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AgentRunnersTest, CodexFolderNeverSurvivesARun) {
    fakes::FakeAgent codex(home() + "/.local/bin/codex");
    CodexRunner runner(log, settings);

    // The status sits in JSON that is itself a string inside the message, and 503 must still be
    // found there and read as busy. The closing line break counts towards the logged size.
    const QByteArray overloaded = R"({"type":"turn.failed","error":{"message":"{\"status\":503}"}})"
                                  "\n";
    codex.behave({.output = overloaded, .exitStatus = 1});
    EXPECT_EQ(fakes::waitFor(runner.summarize(request, SummaryModel::gpt6Luna, terms)),
              SummaryOutcome::of(Kind::busy));
    EXPECT_TRUE(runFolders().isEmpty());
    EXPECT_EQ(loggedMessages(), std::vector<std::string>{"Codex로 다듬지 못했다: 종료 1, " +
                                                         std::to_string(overloaded.size()) + "바이트"});

    // A killed agent cannot tidy up after itself, so the removal has to come from the runner's
    // side.
    codex.behave({.output = codexSuccess, .hang = true, .ignoreTerminate = true});
    CodexRunner impatient(log, hangingSettings());
    EXPECT_EQ(fakes::waitFor(impatient.summarize(request, SummaryModel::gpt6Luna, terms)),
              SummaryOutcome::of(Kind::failed));
    EXPECT_TRUE(runFolders().isEmpty());

    QFile broken(home() + "/.local/bin/codex");
    // Truncating keeps the file's permissions, so it still passes as an installed agent and the
    // run fails only at the start, when the folder may already exist.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("#!/nonexistent/interpreter\n");
    broken.close();
    EXPECT_THROW(fakes::waitFor(runner.summarize(request, SummaryModel::gpt6Luna, terms)), AgentFailure);
    EXPECT_TRUE(runFolders().isEmpty());
}

TEST_F(AgentRunnersTest, CodexWithoutAFolderToRunInIsThrown) {
    fakes::FakeAgent codex(home() + "/.local/bin/codex");
    // A plain file stands where the temporary folder should be, so no folder can be created under
    // it. The agent is installed, which rules out the noCodex outcome, and it must not have run
    // without its folder.
    QFile file(root.path() + "/not-a-folder");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    settings.temporaryFolder = [this] {
        return std::filesystem::path(utf8(root.path() + "/not-a-folder"));
    };
    CodexRunner runner(log, settings);
    EXPECT_THROW(fakes::waitFor(runner.summarize(request, SummaryModel::gpt6Luna, terms)),
                 std::filesystem::filesystem_error);
    EXPECT_FALSE(codex.ran());
}

TEST_F(AgentRunnersTest, CodexThatIsNotInstalledCreatesNothing) {
    CodexRunner runner(log, settings);
    EXPECT_EQ(fakes::waitFor(runner.summarize(request, SummaryModel::gpt6Luna, terms)),
              SummaryOutcome::of(Kind::noCodex));
    // The search for the agent comes before the folder is made: with no agent, the temporary
    // folder stays empty.
    EXPECT_TRUE(QDir(temporary()).isEmpty());
}

} // namespace
} // namespace wordlark
