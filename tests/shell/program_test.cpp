/*
 * Runs the built program as separate processes to check that only one copy stays up. A later copy
 * logs that it ends, exits normally with code 0 and, when launched by hand, brings up the first
 * copy's main window. The copies of a test share one home and display, which is how they come to
 * meet; the tests follow them through their standard error and the windows on the display.
 */
#include "support/program_home.h"
#include "support/x11_test_window.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace wordlark {
namespace {

// Both lines are matched against the program's log, so a change of its wording or version has to
// be made here too.
const QByteArray startLine = "[launch] Wordlark 0.1.0 시작";
const QByteArray newerCopyEnds = "[launch] 이미 떠 있어서 새로 뜬 쪽을 끝낸다";

// The program under the test session's services, on its virtual display, with a home and XDG folders of its
// own shared by every copy it starts.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        if (!display.available()) {
            GTEST_SKIP() << "needs the test services' X display";
        }
        ASSERT_TRUE(home.isValid());
    }

    void TearDown() override {
        // Whatever still runs is killed and waited for while the home and the display exist,
        // including after a failed assertion.
        for (const auto& copy : copies) {
            if (copy->state() != QProcess::NotRunning) {
                copy->kill();
                copy->waitForFinished(5000);
            }
        }
    }

    // The reference stays valid as more copies are added: the vector moves its pointers, not the
    // processes.
    QProcess& launch(bool atLogin = false) {
        auto& copy = copies.emplace_back(std::make_unique<QProcess>());
        copy->setProcessEnvironment(home.environment(atLogin));
        // Keeps standard error apart from standard output, since the log is read from standard
        // error alone.
        copy->setProcessChannelMode(QProcess::SeparateChannels);
        copy->start(QStringLiteral(WORDLARK_PROGRAM), {});
        return *copy;
    }

    static bool logged(QProcess& copy, const QByteArray& line, QByteArray& log) {
        return fakes::waitForLogLine(copy, line, log);
    }

    // DISPLAY names the test display while the test runs, and no other test uses it meanwhile.
    fakes::TestDisplay display;
    fakes::ProgramHome home;
    std::vector<std::unique_ptr<QProcess>> copies;
};

TEST_F(ProgramTest, ASecondLaunchEndsAndBringsUpTheFirstCopysMainWindow) {
    QProcess& first = launch(true);
    QByteArray firstLog;
    ASSERT_TRUE(logged(first, startLine, firstLog)) << firstLog.toStdString();

    // The island is shown too, smaller than the main window.
    const auto mainWindowShown = [] {
        for (const fakes::ShownWindow& window : fakes::shownWindows()) {
            // The width tells the main window from the island, which the display may show as well.
            if (window.title == "Wordlark" && window.width >= 700) {
                return true;
            }
        }
        return false;
    };
    // Asked only after the start line was logged, and it makes sure the window seen later was
    // brought up by the second launch.
    EXPECT_FALSE(mainWindowShown()) << "a launch at login shows no window";

    QProcess& second = launch();
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    const QByteArray secondLog = second.readAllStandardError();
    EXPECT_TRUE(secondLog.contains(newerCopyEnds)) << secondLog.toStdString();
    // The second copy has to give up before it gets as far as logging a start.
    EXPECT_FALSE(secondLog.contains(startLine));

    EXPECT_TRUE(QTest::qWaitFor(mainWindowShown, 10000));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ProgramTest, TenCopiesStartedAtOnceLeaveExactlyOne) {
    for (int i = 0; i < 10; ++i) {
        launch(true);
    }
    // Looks at the states anew on each call; the wait below runs the event loop, through which
    // QProcess learns that a copy has ended.
    const auto running = [&] {
        std::vector<QProcess*> left;
        for (const auto& copy : copies) {
            if (copy->state() != QProcess::NotRunning) {
                left.push_back(copy.get());
            }
        }
        return left;
    };
    // Waits for at most one, then asks for exactly one: if every copy ended, the next line fails
    // at once instead of after the full minute.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running().size() <= 1; }, 60000));
    ASSERT_EQ(running().size(), 1u);
    QProcess* survivor = running().front();
    for (const auto& copy : copies) {
        if (copy.get() == survivor) {
            continue;
        }
        EXPECT_EQ(copy->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy->exitCode(), 0);
        const QByteArray log = copy->readAllStandardError();
        EXPECT_TRUE(log.contains(newerCopyEnds)) << log.toStdString();
    }
    QByteArray log;
    // The survivor must have started fully, not merely be the last one still on its way out.
    EXPECT_TRUE(logged(*survivor, startLine, log)) << log.toStdString();
    EXPECT_EQ(survivor->state(), QProcess::Running);
}

} // namespace
} // namespace wordlark
