#include "shell/single_instance.h"
#include "support/fake_log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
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

    copies.listed = {copies.self};
    copies.self = {3000, noon - 10s};
    EXPECT_EQ(enforceSingleInstance(copies, false, log, options()), nullptr);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(log.lines, endedLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reopened == 1; }, 2000));
}

// The lock as another copy holds it: its process number written in, and let go when the test says.
class HeldLock {
public:
    HeldLock(const std::filesystem::path& path, const std::string& holder)
        : descriptor_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_GE(descriptor_, 0);
        EXPECT_EQ(::flock(descriptor_, LOCK_EX | LOCK_NB), 0);
        write(holder);
    }
    ~HeldLock() {
        if (later_.joinable()) {
            later_.join();
        }
        release();
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void write(const std::string& holder) {
        EXPECT_EQ(::ftruncate(descriptor_, 0), 0);
        EXPECT_EQ(::pwrite(descriptor_, holder.data(), holder.size(), 0),
                  static_cast<ssize_t>(holder.size()));
    }
    void release() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }
    // Does `step` on another thread after `delay`, while the copy under test waits on this one.
    void after(std::chrono::milliseconds delay, std::function<void(HeldLock&)> step) {
        later_ = std::thread([this, delay, step = std::move(step)] {
            std::this_thread::sleep_for(delay);
            step(*this);
        });
    }

private:
    int descriptor_;
    std::thread later_;
};

// A copy told to end is gone from the running copies while its other threads still hold the lock for a
// moment: its lock is waited for, but a running copy's lock ends the newer copy at once.
TEST_F(EnforceTest, ALockHeldByACopyThatNoLongerRunsIsWaitedFor) {
    const struct {
        const char* label;
        const char* holder;
        bool holderRuns;
        // What the holder does 300 ms after the newer copy has started: nothing, let go, or write its number.
        std::function<void(HeldLock&)> meanwhile;
        bool runs;
        std::vector<fakes::FakeLog::Line> lines;
    } cases[] = {
        {"held by a running copy", "4100\n", true, nullptr, false, endedLines()},
        {"held by a copy that has ended and lets go",
         "4100\n",
         false,
         [](HeldLock& lock) { lock.release(); },
         true,
         {}},
        {"held by a copy that has ended and never lets go",
         "4100\n",
         false,
         nullptr,
         false,
         {{"launch", LogLevel::error, "끝나 가는 쪽이 실행 잠금을 놓지 않았다: 4100"}, endedLines()[0]}},
        {"held by a copy that has not written its number yet", "", true,
         [](HeldLock& lock) { lock.write("4100\n"); }, false, endedLines()},
        {"held by an older version that writes no number",
         "",
         false,
         nullptr,
         false,
         {{"launch", LogLevel::error, "끝나 가는 쪽이 실행 잠금을 놓지 않았다: 알 수 없는 프로세스"},
          endedLines()[0]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir caseFolder;
        SingleInstanceOptions made = options();
        made.folder = caseFolder.path().toStdString();
        made.lockPatience = 1500ms;
        copies.listed =
            c.holderRuns ? std::vector<RunningCopy>{{4100, noon + 1s}} : std::vector<RunningCopy>{};
        log.lines.clear();
        exits = 0;
        HeldLock held(instanceLockPath(*made.folder, made.home), c.holder);
        if (c.meanwhile) {
            held.after(300ms, c.meanwhile);
        }
        QElapsedTimer clock;
        clock.start();
        // As if started at login: a copy that ends does not wait for a listener to ask to reopen.
        const auto instance = enforceSingleInstance(copies, true, log, made);
        const qint64 elapsed = clock.elapsed();
        EXPECT_EQ(instance != nullptr, c.runs);
        EXPECT_EQ(exits, c.runs ? 0 : 1);
        EXPECT_EQ(log.lines, c.lines);
        if (c.lines.size() > 1) {
            EXPECT_GE(elapsed, 1500);
        } else if (c.runs) {
            EXPECT_GE(elapsed, 300);
            QFile lock(QString::fromStdString(instanceLockPath(*made.folder, made.home).string()));
            ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
            EXPECT_EQ(lock.readAll(), QByteArray("4000\n"));
        } else {
            EXPECT_LT(elapsed, 1500);
        }
    }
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

    QProcess* launch(const QProcessEnvironment& with, const QStringList& arguments = {}) {
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(with);
        process->start(QStringLiteral(SINGLE_INSTANCE_PROBE), arguments);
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

    std::vector<QProcess*> launchTen() {
        std::vector<QProcess*> copies;
        for (int i = 0; i < 10; ++i) {
            copies.push_back(launch());
        }
        return copies;
    }

    static long ended(const std::vector<QProcess*>& copies) {
        return std::count_if(copies.begin(), copies.end(),
                             [](QProcess* copy) { return copy->state() == QProcess::NotRunning; });
    }

    // Checks that all of `copies` but one end as newer copies do, and that one stays.
    static void expectOneLeft(const std::vector<QProcess*>& copies) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended(copies) >= 9; }, 20000)) << ended(copies) << " ended";
        QProcess* survivor = nullptr;
        for (QProcess* copy : copies) {
            if (copy->state() != QProcess::NotRunning) {
                survivor = copy;
            } else {
                EXPECT_TRUE(endedLikeANewerCopy(copy));
            }
        }
        ASSERT_NE(survivor, nullptr) << "every copy ended";
        EXPECT_TRUE(says(survivor, "running"));
        EXPECT_EQ(survivor->state(), QProcess::Running);
    }

    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> processes;
};

// The state letter of /proc/<pid>/stat; 'Z' once the main thread has ended while other threads go on.
char processState(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return '?';
    }
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line[close + 2] : '?';
}

TEST_F(SingleInstanceProcessTest, TenCopiesStartedAtOnceLeaveOne) {
    expectOneLeft(launchTen());
}

// A copy told to end is gone from the running processes (its main thread has ended) while its other threads
// still hold the lock; copies started then wait for the lock instead of all ending.
TEST_F(SingleInstanceProcessTest, TenCopiesStartedWhileTheLastOneIsEndingLeaveOne) {
    QProcess* ending = launch(environment, {QStringLiteral("end-slowly")});
    ASSERT_TRUE(says(ending, "running"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return processState(ending->processId()) == 'Z'; }, 5000));
    const std::vector<QProcess*> copies = launchTen();
    // The newer nine end on seeing the first of the ten, which finds the lock held; the ending copy lets go
    // only a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended(copies) >= 9; }, 20000)) << ended(copies) << " ended";
    QTest::qWait(1000);
    ending->closeWriteChannel();
    ASSERT_TRUE(ending->waitForFinished(5000));
    expectOneLeft(copies);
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
