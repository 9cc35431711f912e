/*
 * Checks how running copies of a program are found in /proc, first with the parsers on fixed
 * strings, then with the scan on real child processes. A copy is a process whose executable name
 * and HOME both match and which has not ended. The children run with a HOME in a temporary folder,
 * which keeps other sleep processes on the machine out of the result.
 */
#include "platform/linux/proc_processes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

TEST(ProcStat, ReadsTheStateAndStartTimeAfterTheCommandName) {
    // Fields 4 to 21, the start time as field 22, and two more.
    const std::string before = " 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21";
    const std::string tail = before + " 123456 23 24";
    // A command name may itself hold spaces and parentheses, so it reaches to the last closing
    // one: "(a (b) c) R" has the state R. Nothing is returned when the parentheses or the start
    // time are missing, when the start time is not a number, or when the state is longer than one
    // letter.
    const struct {
        std::string line;
        std::optional<Proc::ProcessStat> expected;
    } cases[] = {
        {"4242 (wordlark) S" + tail, Proc::ProcessStat{'S', 123456}},
        {"4242 (a (b) c) R" + tail, Proc::ProcessStat{'R', 123456}},
        {"4242 (sp ace) Z" + tail, Proc::ProcessStat{'Z', 123456}},
        {"4242 ()) S" + tail, Proc::ProcessStat{'S', 123456}},
        {"4242 (wordlark) S 1 2 3", std::nullopt},
        {"4242 wordlark S" + tail, std::nullopt},
        {"4242 (wordlark) S" + before + " soon 23 24", std::nullopt},
        {"4242 (wordlark) S" + before, std::nullopt},
        {"4242 (wordlark) SS" + tail, std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Proc::parseStat(c.line), c.expected) << c.line;
    }
}

TEST(ProcEnvironment, FindsAVariableAmongTheEntries) {
    // HOMEDIR stands before HOME, so a search that matched only the beginning of a name would give
    // /x.
    const char entries[] = "PATH=/usr/bin\0HOMEDIR=/x\0HOME=/home/a=b\0EMPTY=\0";
    // The length is passed because the entries contain NULs, at which a plain conversion would
    // stop. One is taken off for the NUL that the compiler adds to the literal.
    const std::string environ(entries, sizeof entries - 1);
    EXPECT_EQ(Proc::environmentValue(environ, "HOME"), "/home/a=b");
    EXPECT_EQ(Proc::environmentValue(environ, "EMPTY"), "");
    EXPECT_EQ(Proc::environmentValue(environ, "PATH"), "/usr/bin");
    EXPECT_EQ(Proc::environmentValue(environ, "HOM"), std::nullopt);
    // "HOME=/last" is exactly ten characters, so this entry has no NUL after it and must still be
    // found.
    EXPECT_EQ(Proc::environmentValue(std::string("HOME=/last", 10), "HOME"), "/last");
    EXPECT_EQ(Proc::environmentValue("", "HOME"), std::nullopt);
}

TEST(ProcExecutable, TheFileNameWithoutTheReplacedMark) {
    EXPECT_EQ(Proc::executableName("/usr/bin/wordlark"), "wordlark");
    // Linux appends " (deleted)" to the link in /proc once the executable has been removed or
    // replaced, as an update does while a copy is running.
    EXPECT_EQ(Proc::executableName("/opt/wordlark/bin/wordlark (deleted)"), "wordlark");
    EXPECT_EQ(Proc::executableName("wordlark"), "wordlark");
}

// Real processes: the copies of /bin/sleep that run with one HOME, as the copies of the program would.
TEST(ProcCopies, ListsTheRunningCopiesWithTheSameExecutableNameAndHome) {
    QTemporaryDir home;
    QTemporaryDir otherHome;
    const auto started = std::chrono::system_clock::now();
    // HOME is the child's whole environment. Waiting for the start matters: until the exec, the
    // child still shows the test program's own name and environment in /proc.
    const auto sleeper = [](const QString& homePath) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), homePath);
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    };
    const auto first = sleeper(home.path());
    const auto second = sleeper(home.path());
    const auto elsewhere = sleeper(otherHome.path());

    auto copies = Proc::copiesOf("/proc", "sleep", home.path().toStdString());
    // Neither the listing of /proc nor the process ids are relied on to follow the order of
    // starting, so both sides are sorted.
    std::sort(copies.begin(), copies.end(), [](const RunningCopy& a, const RunningCopy& b) {
        return a.processIdentifier < b.processIdentifier;
    });
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::int32_t> expected = {static_cast<std::int32_t>(first->processId()),
                                          static_cast<std::int32_t>(second->processId())};
    std::sort(expected.begin(), expected.end());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i].processIdentifier, expected[i]);
        ASSERT_TRUE(copies[i].launchDate.has_value());
        // Start times are counted in clock ticks since boot: a second either way is plenty.
        EXPECT_GE(*copies[i].launchDate, started - 1s);
        EXPECT_LE(*copies[i].launchDate, std::chrono::system_clock::now() + 1s);
    }
    // The HOME matches but the name does not, just as `elsewhere` has the name but another HOME.
    EXPECT_TRUE(Proc::copiesOf("/proc", "wordlark", home.path().toStdString()).empty());

    for (const auto& process : {first.get(), second.get(), elsewhere.get()}) {
        process->kill();
        // Waiting also reaps the child, so its entry is gone from /proc before the last check.
        process->waitForFinished(5000);
    }
    EXPECT_TRUE(Proc::copiesOf("/proc", "sleep", home.path().toStdString()).empty());
}

TEST(ProcCopies, AProcessThatHasEndedIsNotACopy) {
    QTemporaryDir home;
    const std::string homeEntry = "HOME=" + home.path().toStdString();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char* const arguments[] = {const_cast<char*>("sleep"), const_cast<char*>("0"), nullptr};
        char* const environment[] = {const_cast<char*>(homeEntry.c_str()), nullptr};
        ::execve("/bin/sleep", arguments, environment);
        ::_exit(127);
    }
    // Not reaped yet: a zombie stays in /proc until its parent waits for it.
    const auto zombie = [child] {
        // The file is read afresh on each poll. If it cannot be read, the line stays empty,
        // parseStat gives nothing and the wait goes on.
        const auto stat = Proc::parseStat([child] {
            std::ifstream file("/proc/" + std::to_string(child) + "/stat");
            std::string line;
            std::getline(file, line);
            return line;
        }());
        return stat && stat->state == 'Z';
    };
    ASSERT_TRUE(QTest::qWaitFor(zombie, 5000));
    // Checked before waitpid, while the entry still exists; after reaping, the list would be empty
    // simply because the process is gone.
    EXPECT_TRUE(Proc::copiesOf("/proc", "sleep", home.path().toStdString()).empty());
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST(ProcCopies, ThisProcessKnowsItsOwnLaunch) {
    const RunningCopy self = Proc::self("/proc");
    EXPECT_EQ(self.processIdentifier, static_cast<std::int32_t>(::getpid()));
    ASSERT_TRUE(self.launchDate.has_value());
    EXPECT_LE(*self.launchDate, std::chrono::system_clock::now() + 1s);
    // A loose lower bound, which assumes that the test program has been running for less than an
    // hour.
    EXPECT_GE(*self.launchDate, std::chrono::system_clock::now() - 1h);
}

} // namespace
} // namespace wordlark
