#include "shell/single_instance.h"
#include "support/fake_log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace wordlark {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

const Clock::time_point noon{std::chrono::seconds(1765000000)};

TEST(LaunchedBefore, ComparesDatesThenProcessIdentifiers) {
    const struct {
        const char* label;
        RunningCopy other;
        RunningCopy current;
        bool expected;
    } cases[] = {
        {"other started earlier", {500, noon - 1s}, {100, noon}, true},
        {"other started later", {100, noon + 1s}, {500, noon}, false},
        {"same date, other has the lower pid", {100, noon}, {500, noon}, true},
        {"same date, other has the higher pid", {500, noon}, {100, noon}, false},
        {"other's date unknown: the distant past", {500, std::nullopt}, {100, noon}, true},
        {"this copy's date unknown: the distant future", {500, noon + 24h}, {100, std::nullopt}, true},
        {"both unknown", {500, std::nullopt}, {100, std::nullopt}, true},
        {"same date and pid", {100, noon}, {100, noon}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(launchedBefore(c.other, c.current), c.expected) << c.label;
    }
}

class FakeRunningCopies final : public RunningCopies {
public:
    RunningCopy current() const override { return self; }
    std::vector<RunningCopy> others() const override { return listed; }

    RunningCopy self{4000, noon};
    std::vector<RunningCopy> listed;
};

// The single-instance step inside this process, with a private folder and an exit that only counts.
class EnforceTest : public testing::Test {
protected:
    SingleInstanceOptions options() {
        SingleInstanceOptions made;
        made.folder = folder.path().toStdString();
        made.home = "/home/someone";
        made.exit = [this] {
            ++exits;
        };
        return made;
    }

    QString socketPath() { return reopenSocketPath(folder.path().toStdString(), "/home/someone"); }

    std::vector<fakes::FakeLog::Line> endedLines() const {
        return {{"launch", LogLevel::standard, "이미 떠 있어서 새로 뜬 쪽을 끝낸다"}};
    }

    QTemporaryDir folder;
    FakeRunningCopies copies;
    fakes::FakeLog log;
    int exits = 0;
};

TEST_F(EnforceTest, TheOnlyCopyRunsAndHoldsTheLock) {
    copies.listed = {{4100, noon + 1s}};
    const auto instance = enforceSingleInstance(copies, false, log, options());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(QFile::exists(socketPath()));
}

TEST_F(EnforceTest, ANewerCopyLogsAsksTheRunningOneToReopenAndEnds) {
    QLocalServer running;
    ASSERT_TRUE(running.listen(socketPath()));
    copies.listed = {{4100, noon + 1s}, {3900, noon - 5s}};
    EXPECT_EQ(enforceSingleInstance(copies, false, log, options()), nullptr);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(log.lines, endedLines());
    ASSERT_TRUE(running.waitForNewConnection(2000));
    QLocalSocket* asked = running.nextPendingConnection();
    ASSERT_TRUE(asked->canReadLine() || asked->waitForReadyRead(2000));
    EXPECT_EQ(asked->readAll(), QByteArray("reopen\n"));
}

TEST_F(EnforceTest, ACopyStartedAtLoginEndsWithoutAskingToReopen) {
    QLocalServer running;
    ASSERT_TRUE(running.listen(socketPath()));
    copies.listed = {{3900, noon - 5s}};
    EXPECT_EQ(enforceSingleInstance(copies, true, log, options()), nullptr);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(log.lines, endedLines());
    // A request would have connected before the step returned.
    EXPECT_FALSE(running.waitForNewConnection(0));
}

// Copies started in the same instant may not see each other yet; the lock lets only the first through.
TEST_F(EnforceTest, ACopyThatFindsTheLockTakenEnds) {
    const auto first = enforceSingleInstance(copies, false, log, options());
    ASSERT_NE(first, nullptr);
    int reopened = 0;
    first->setOnReopen([&] { ++reopened; });

    copies.self = {3000, noon - 10s};
    EXPECT_EQ(enforceSingleInstance(copies, false, log, options()), nullptr);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(log.lines, endedLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reopened == 1; }, 2000));
}

TEST_F(EnforceTest, CopiesWithAnotherHomeRunSideBySide) {
    const auto first = enforceSingleInstance(copies, false, log, options());
    SingleInstanceOptions other = options();
    other.home = "/home/another";
    const auto second = enforceSingleInstance(copies, false, log, other);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(exits, 0);
}

TEST_F(EnforceTest, WithoutAPrivateFolderOnlyTheDatesDecide) {
    SingleInstanceOptions bare;
    bare.home = "/home/someone";
    bare.exit = [this] {
        ++exits;
    };
    EXPECT_NE(enforceSingleInstance(copies, false, log, bare), nullptr);
    copies.listed = {{3900, noon - 5s}};
    EXPECT_EQ(enforceSingleInstance(copies, false, log, bare), nullptr);
    EXPECT_EQ(exits, 1);
}

class ReopenListenerTest : public testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("reopen")); }

    // Sends raw bytes and waits until the listener hangs up.
    void send(const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(path());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        ASSERT_TRUE(socket.waitForBytesWritten(2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 4000))
            << bytes.constData();
    }

    QTemporaryDir folder;
};

TEST_F(ReopenListenerTest, OnlyTheReopenWordReopens) {
    ReopenListener listener(path());
    ASSERT_TRUE(listener.isListening());
    int reopened = 0;
    listener.onReopen = [&] {
        ++reopened;
    };

    for (const QByteArray& other : {QByteArray("REOPEN\n"), QByteArray("reopen please\n"), QByteArray("\n"),
                                    QByteArray(" reopen\n"), QByteArray(100, 'x')}) {
        send(other);
    }
    EXPECT_EQ(reopened, 0);

    EXPECT_TRUE(requestReopen(path()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reopened == 1; }, 2000));
}

// The older copy of a launch at login listens only once its platform is made; a click on the icon before
// that must still bring it up.
TEST_F(ReopenListenerTest, AReopenWaitsForACopyThatIsNotListeningYet) {
    std::future<bool> request = std::async(std::launch::async, [this] { return requestReopen(path()); });
    QTest::qWait(500);
    ReopenListener listener(path());
    ASSERT_TRUE(listener.isListening());
    int reopened = 0;
    listener.onReopen = [&] {
        ++reopened;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return request.wait_for(0s) == std::future_status::ready; }, 5000));
    EXPECT_TRUE(request.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return reopened == 1; }, 2000));
}

TEST_F(ReopenListenerTest, NobodyListeningAfterThePatienceIsFalse) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(requestReopen(path(), 300ms));
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(ReopenListenerTest, ASocketLeftBehindIsReplaced) {
    QFile stale(path());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    ReopenListener listener(path());
    ASSERT_TRUE(listener.isListening());
    int reopened = 0;
    listener.onReopen = [&] {
        ++reopened;
    };
    EXPECT_TRUE(requestReopen(path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reopened == 1; }, 2000));
}

// The single-instance step of a real program: a probe that runs only that step and then waits.
class SingleInstanceProcessTest : public testing::Test {
protected:
    SingleInstanceProcessTest() {
        QDir().mkpath(home.path());
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.remove(QStringLiteral("JOURNAL_STREAM"));
        environment.remove(QStringLiteral("WORDLARK_LAUNCHED_AT_LOGIN"));
    }

    ~SingleInstanceProcessTest() override {
        for (const auto& process : processes) {
            process->kill();
            process->waitForFinished(2000);
        }
    }

    QProcess* launch(const QProcessEnvironment& with) {
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(with);
        process->start(QStringLiteral(SINGLE_INSTANCE_PROBE), {});
        return process.get();
    }
    QProcess* launch() { return launch(environment); }

    static bool says(QProcess* process, const QByteArray& line) {
        return QTest::qWaitFor(
            [&] {
                process->waitForReadyRead(10);
                return process->peek(4096).contains(line);
            },
            10000);
    }

    static bool endedLikeANewerCopy(QProcess* process) {
        return process->state() == QProcess::NotRunning && process->exitStatus() == QProcess::NormalExit &&
               process->exitCode() == 0 &&
               process->readAllStandardError().contains("[launch] 이미 떠 있어서 새로 뜬 쪽을 끝낸다");
    }

    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(SingleInstanceProcessTest, TenCopiesStartedAtOnceLeaveOne) {
    std::vector<QProcess*> copies;
    for (int i = 0; i < 10; ++i) {
        copies.push_back(launch());
    }
    const auto ended = [&] {
        return std::count_if(copies.begin(), copies.end(),
                             [](QProcess* copy) { return copy->state() == QProcess::NotRunning; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended() == 9; }, 20000)) << ended() << " ended";
    QProcess* survivor = nullptr;
    for (QProcess* copy : copies) {
        if (copy->state() != QProcess::NotRunning) {
            survivor = copy;
        } else {
            EXPECT_TRUE(endedLikeANewerCopy(copy));
        }
    }
    ASSERT_NE(survivor, nullptr);
    EXPECT_TRUE(says(survivor, "running"));
    EXPECT_EQ(survivor->state(), QProcess::Running);
}

TEST_F(SingleInstanceProcessTest, ASecondLaunchMakesTheFirstReopenUnlessStartedAtLogin) {
    QProcess* first = launch();
    ASSERT_TRUE(says(first, "running"));

    QProcessEnvironment atLogin = environment;
    atLogin.insert(QStringLiteral("WORDLARK_LAUNCHED_AT_LOGIN"), QStringLiteral("1"));
    QProcess* loginCopy = launch(atLogin);
    ASSERT_TRUE(loginCopy->waitForFinished(10000));
    EXPECT_TRUE(endedLikeANewerCopy(loginCopy));

    QProcess* second = launch();
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_TRUE(endedLikeANewerCopy(second));
    ASSERT_TRUE(says(first, "reopened"));
    // The copy started at login connected before the second one did, had it asked.
    EXPECT_EQ(first->readAllStandardOutput(), QByteArray("running\nreopened\n"));
}

TEST_F(SingleInstanceProcessTest, ACopyWithAnotherHomeRunsBesideTheFirst) {
    QProcess* first = launch();
    ASSERT_TRUE(says(first, "running"));
    QTemporaryDir otherHome;
    QProcessEnvironment other = environment;
    other.insert(QStringLiteral("HOME"), otherHome.path());
    QProcess* second = launch(other);
    ASSERT_TRUE(says(second, "running"));
    EXPECT_EQ(first->state(), QProcess::Running);
}

} // namespace
} // namespace wordlark
