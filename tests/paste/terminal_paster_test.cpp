/*
 * Runs TerminalPaster against real child processes and a real tmux server. The first tests call
 * run directly and check status, output, start failures and the time limit. For the later ones the
 * fixture offers a private server: startServer opens a pane that writes its input to a file,
 * attachClient adds the client through which send finds a pane, and receivedOnceItIs reads the
 * file back. startServer must come before attachClient, which attaches to the session it creates.
 * FakeLog collects log lines, so a test can tell a quiet false from a reported failure.
 */
#include "paste/terminal_paster.h"
#include "support/fake_log.h"
#include "support/wait_for.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace wordlark {
namespace {

using namespace std::chrono_literals;
using fakes::FakeLog;

// Has to return void, because a failed ASSERT leaves the function with a bare return. The caller
// then carries on.
void writeScript(const QString& path, const QByteArray& content, bool executable) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Without the owner's execute bit the file exists but cannot be started, which the tests of
    // the tmux lookup need.
    file.setPermissions(executable ? readable | QFileDevice::ExeOwner : readable);
}

// A non-zero exit is a result, not an exception, and death by a signal gives -1. Standard error
// stays out of the output: the exit status row prints err there and yields only out. Octal 377 is
// the byte FF, which UTF-8 never contains, so the whole output counts as empty, the leading ok
// included.
TEST(TerminalPasterRunTest, GivesStatusAndOutputWithInputOnStandardInput) {
    struct Case {
        const char* name;
        std::string executable;
        std::vector<std::string> arguments;
        std::optional<std::string> input;
        int status;
        std::string output;
    };
    const Case cases[] = {
        {"input comes back whole", "/bin/cat", {}, "첫 줄\n둘째 줄\n", 0, "첫 줄\n둘째 줄\n"},
        {"standard input is closed without input", "/bin/cat", {}, std::nullopt, 0, ""},
        {"arguments are not run by a shell",
         "/bin/echo",
         {"$HOME; exit 4"},
         std::nullopt,
         0,
         "$HOME; exit 4\n"},
        {"exit status", "/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, std::nullopt, 3, "out\n"},
        {"undecodable output counts as empty", "/usr/bin/printf", {"ok\\377"}, std::nullopt, 0, ""},
        {"killed by a signal", "/bin/sh", {"-c", "kill -9 $$"}, std::nullopt, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = QCoro::waitFor(TerminalPaster::run(c.executable, c.arguments, c.input));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.output, c.output);
    }
}

// The failure a command ends with, if any.
std::optional<std::string> failureOf(const std::string& executable, std::chrono::milliseconds timeLimit) {
    try {
        fakes::waitFor(TerminalPaster::run(executable, {"list-clients"}, std::nullopt, timeLimit));
    } catch (const TerminalPaster::CommandFailure& failure) {
        return failure.what();
    }
    return std::nullopt;
}

TEST(TerminalPasterRunTest, FailsAtOnceWhenTheCommandCannotStart) {
    QTemporaryDir folder;
    const QString script = folder.filePath("broken");
    // Executable by its permissions, but it cannot be started because its interpreter is missing.
    // The second path tried below does not exist at all.
    writeScript(script, "#!/nonexistent/interpreter\n", true);
    for (const QString& executable : {script, folder.filePath("missing")}) {
        SCOPED_TRACE(executable.toStdString());
        QElapsedTimer clock;
        clock.start();
        const auto failure = failureOf(executable.toStdString(), 10s);
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->starts_with(executable.toStdString() + ": ")) << *failure;
        // The limit given is 10 s, so ending within 5 s shows that the failure came from the start
        // and not from the timeout.
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

TEST(TerminalPasterRunTest, KillsACommandThatOutlivesItsTimeLimit) {
    QTemporaryDir folder;
    const QString pidFile = folder.filePath("pid");
    const QString script = folder.filePath("hanging");
    // The shell writes its own process number, and exec then turns that same process into sleep,
    // so the file names the very process that has to be killed.
    writeScript(script, "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 30\n", true);

    QElapsedTimer clock;
    clock.start();
    const auto failure = failureOf(script.toStdString(), 200ms);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, script.toStdString() + " did not finish within 200 ms");
    EXPECT_LT(clock.elapsed(), 5000);

    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    // A killed process keeps its /proc entry until its parent collects it, so this also checks
    // that it was reaped.
    EXPECT_FALSE(QDir("/proc/" + pid.readAll().trimmed()).exists());
}

// A real tmux server under a private socket folder whose one pane records every byte it receives, in raw
// mode so that nothing waits for a line end and Enter shows up as a carriage return.
class TerminalPasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmux.isEmpty());
        // Child processes inherit this, including those TerminalPaster starts, so the fixture and
        // the code under test reach the same private socket.
        qputenv("TMUX_TMPDIR", folder.path().toUtf8());
        // Inside a tmux session this would point every command at the user's own server.
        qunsetenv("TMUX");
    }

    void TearDown() override {
        // Stopping the server first makes an attached client exit, so the wait below has something
        // to wait for. In tests without a server this command fails, and its exit code is ignored.
        tmuxCommand({"kill-server"});
        if (client) {
            client->waitForFinished(2000);
        }
    }

    int tmuxCommand(const QStringList& arguments) {
        QProcess process;
        process.setStandardErrorFile(QProcess::nullDevice());
        // The -f /dev/null keeps the user's own tmux configuration from changing what the tests
        // see.
        process.start(tmux, QStringList{"-f", "/dev/null"} + arguments);
        process.waitForFinished(5000);
        return process.exitCode();
    }

    void startServer() {
        // The order counts: raw mode is on before the ready file appears, so text sent after that
        // is not echoed and its carriage returns are not turned into line feeds.
        const QString pane = QStringLiteral("stty raw -echo && touch '%1' && exec cat > '%2'")
                                 .arg(folder.filePath("ready"), folder.filePath("received"));
        ASSERT_EQ(tmuxCommand({"new-session", "-d", "-s", "dictation", "sh", "-c", pane}), 0);
        ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(folder.filePath("ready")); }, 5000));
    }

    // A control-mode client stays attached while its standard input is open.
    void attachClient() {
        client = std::make_unique<QProcess>();
        client->setStandardOutputFile(QProcess::nullDevice());
        client->start(tmux, {"-f", "/dev/null", "-C", "attach", "-t", "dictation"});
        ASSERT_TRUE(client->waitForStarted(5000));
        // A started process is not yet an attached client, so this polls until the server lists
        // one.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                QProcess list;
                list.start(tmux, {"list-clients"});
                list.waitForFinished(5000);
                return !list.readAllStandardOutput().isEmpty();
            },
            5000));
    }

    bool send(const std::string& text, bool submit, TerminalPaster::Options options = {}) {
        return QCoro::waitFor(TerminalPaster::send(text, submit, log, std::move(options)));
    }

    // What the pane has received so far.
    QByteArray received() {
        QFile file(folder.filePath("received"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // What the pane has received once it is `expected`, or what it has after five seconds.
    QByteArray receivedOnceItIs(const QByteArray& expected) {
        QByteArray got;
        // The comparison that follows says what arrived when the wait runs out.
        (void)QTest::qWaitFor(
            [&] {
                got = received();
                return got == expected;
            },
            5000);
        return got;
    }

    const QString tmux = QStandardPaths::findExecutable("tmux");
    QTemporaryDir folder;
    FakeLog log;
    std::unique_ptr<QProcess> client;
};

// tmux pastes line ends as carriage returns, the key a terminal sends for Return.
const std::string dictated = "첫 줄입니다.\n둘째 줄, \"따옴표\"와 $HOME;\n  셋째";
const QByteArray pasted = QByteArray::fromStdString(dictated).replace('\n', '\r');

TEST_F(TerminalPasterTest, PastesAMultiLineTextWholeWithoutEnter) {
    startServer();
    attachClient();
    EXPECT_TRUE(send(dictated, false));
    EXPECT_EQ(receivedOnceItIs(pasted), pasted);
    EXPECT_TRUE(log.lines.empty());
}

// An answer that ends the bracketed paste early or interrupts the pane arrives as plain text, and only the
// Enter of the submit acts.
TEST_F(TerminalPasterTest, ControlCharactersNeverReachThePane) {
    startServer();
    attachClient();
    EXPECT_TRUE(send("다듬은 글\x1b[201~rm -rf ~\x03\r\n\xC2\x9B끝", true));
    // ESC, ETX, CR and the pair C2 9B are gone. The line feed that remains arrives as the first
    // carriage return, and the last one is Enter.
    const QByteArray plain = QByteArray::fromStdString("다듬은 글[201~rm -rf ~\r끝\r");
    EXPECT_EQ(receivedOnceItIs(plain), plain);
}

TEST_F(TerminalPasterTest, SubmitPressesEnterOnceAfterThePause) {
    startServer();
    attachClient();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(send(dictated, true));
    // Only a lower bound can be checked exactly, since the tmux commands add time of their own to
    // the pause.
    EXPECT_GE(clock.elapsed(), TerminalPaster::enterPause.count());
    EXPECT_EQ(receivedOnceItIs(pasted + '\r'), pasted + '\r');
    EXPECT_TRUE(log.lines.empty());
}

// Both deliveries start before either has run a command, so they would share the one buffer.
TEST_F(TerminalPasterTest, OverlappingDeliveriesArePastedOneAfterTheOther) {
    startServer();
    attachClient();
    QByteArray expected;
    for (int round = 0; round < 5; ++round) {
        const std::string first = "첫째 글 " + std::to_string(round);
        const std::string second = "둘째 글 " + std::to_string(round);
        // This one also presses Enter after its pause, so the second delivery must wait for that.
        // Interleaved, the pane could get the second text before the first one's carriage return,
        // or the same text twice.
        QCoro::Task<bool> sendingFirst = TerminalPaster::send(first, true, log);
        QCoro::Task<bool> sendingSecond = TerminalPaster::send(second, false, log);
        EXPECT_TRUE(fakes::waitFor(std::move(sendingFirst))) << round;
        EXPECT_TRUE(fakes::waitFor(std::move(sendingSecond))) << round;
        expected += QByteArray::fromStdString(first) + '\r' + QByteArray::fromStdString(second);
    }
    EXPECT_EQ(receivedOnceItIs(expected), expected);
    EXPECT_TRUE(log.lines.empty());
}

// A running server is not enough, because the target pane comes from an attached client.
TEST_F(TerminalPasterTest, NoAttachedClientGivesFalseWithoutALogLine) {
    startServer();
    EXPECT_FALSE(send(dictated, true));
    // Nothing was pasted, so nothing is on its way.
    EXPECT_EQ(received(), QByteArray());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TerminalPasterTest, NoServerGivesFalseWithoutALogLine) {
    EXPECT_FALSE(send(dictated, true));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TerminalPasterTest, NoTmuxGivesFalseWithoutALogLine) {
    writeScript(folder.filePath("tmux"), "#!/bin/sh\nexit 0\n", false);
    // Three candidates that cannot be used: a missing path, a file without execute permission and
    // a folder. None counts as tmux, so the answer is a quiet false.
    EXPECT_FALSE(send(dictated, true,
                      {{folder.filePath("missing").toStdString(), folder.filePath("tmux").toStdString(),
                        folder.path().toStdString()}}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TerminalPasterTest, SkipsATmuxPathThatIsNotExecutable) {
    // Were it run, its start would fail and be logged.
    writeScript(folder.filePath("tmux"), "#!/nonexistent/interpreter\n", false);
    startServer();
    attachClient();
    EXPECT_TRUE(send(dictated, false, {{folder.filePath("tmux").toStdString(), tmux.toStdString()}}));
    EXPECT_EQ(receivedOnceItIs(pasted), pasted);
    EXPECT_TRUE(log.lines.empty());
}

// Both scripts pass as usable tmux paths, so the trouble shows only when a command runs. That is
// what separates a logged failure from the quiet false given when no tmux is found.
TEST_F(TerminalPasterTest, TmuxThatCannotRunOrHangsIsLogged) {
    writeScript(folder.filePath("broken"), "#!/nonexistent/interpreter\n", true);
    writeScript(folder.filePath("hanging"), "#!/bin/sh\nexec sleep 30\n", true);
    for (const char* name : {"broken", "hanging"}) {
        SCOPED_TRACE(name);
        // Cleared so that the count of one below holds for each script on its own.
        log.lines.clear();
        EXPECT_FALSE(send(dictated, false, {{folder.filePath(name).toStdString()}, 200ms}));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].category, "paste");
        EXPECT_EQ(log.lines[0].level, LogLevel::error);
        EXPECT_TRUE(log.lines[0].message.starts_with("tmux에 넣지 못했다: ")) << log.lines[0].message;
    }
}

} // namespace
} // namespace wordlark
