#include "app/island/island_layout.h"
#include "e2e/x11_driver.h"
#include "support/input_event_fifo.h"
#include "support/program_home.h"
#include "support/x11_test_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace wordlark {
namespace {

const QByteArray startLine = "[launch] Wordlark 0.1.0 시작";
const QByteArray noTray = "[launch] 트레이가 없어 메뉴를 창에 두고, 트레이가 생기면 아이콘을 띄운다";
const QByteArray trayAppeared = "[launch] 트레이가 생겨 아이콘을 띄웠다";

// The program as a user meets it on a desktop without a tray: the test display has none until a test starts
// one. Each case runs under test services of its own (tests/e2e/CMakeLists.txt).
class ShellEndToEndTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.available()) << "run this program through tests/support/with-services";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(driver.isConnected());
        ASSERT_FALSE(driver.hasTray());
        keyboard = std::make_unique<fakes::InputEventFifo>(home.filePath(QStringLiteral("keyboard")));
    }

    void TearDown() override {
        for (QProcess* process : {program.get(), tray.get()}) {
            if (process != nullptr && process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // Settings of a user who finished the onboarding, and a keyboard to read, so that nothing is amiss.
    QProcessEnvironment environment(bool atLogin) {
        QDir().mkpath(home.configFolder());
        QFile settings(home.configFolder() + QStringLiteral("/settings.json"));
        if (settings.open(QIODevice::WriteOnly)) {
            settings.write(R"({"onboardingFinished": true})");
        }
        QProcessEnvironment environment = home.environment(atLogin);
        environment.remove(QStringLiteral("JOURNAL_STREAM"));
        environment.insert(QStringLiteral("WORDLARK_KEYBOARD_DEVICES"),
                           QString::fromStdString(keyboard->path()));
        return environment;
    }

    void launch(bool atLogin) {
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(environment(atLogin));
        program->start(QStringLiteral(WORDLARK_PROGRAM), {});
        ASSERT_TRUE(fakes::waitForLogLine(*program, startLine, log)) << log.toStdString();
    }

    bool logged(const QByteArray& line, int limit = 20000) {
        return fakes::waitForLogLine(*program, line, log, limit);
    }

    static bool mainWindowShown() {
        return std::ranges::any_of(fakes::shownWindows(), [](const fakes::ShownWindow& window) {
            return window.title == "Wordlark" && window.width > IslandLayout::panelWidth;
        });
    }

    // The program ends by itself with status 0 within `limit`.
    bool endsCleanly(int limit = 10000) {
        // waitForFinished answers false for a program that has already ended.
        const bool ended = program->state() == QProcess::NotRunning || program->waitForFinished(limit);
        return ended && program->exitStatus() == QProcess::NormalExit && program->exitCode() == 0;
    }

    fakes::TestDisplay display;
    e2e::X11Driver driver;
    fakes::ProgramHome home;
    std::unique_ptr<fakes::InputEventFifo> keyboard;
    std::unique_ptr<QProcess> program;
    std::unique_ptr<QProcess> tray;
    QByteArray log;
};

TEST_F(ShellEndToEndTest, WithoutATrayTheMainWindowsMenuAndItsShortcutEndTheProgram) {
    struct Key {
        const char* symbol;
        bool control;
    };
    const struct {
        const char* label;
        std::vector<Key> keys;
    } cases[] = {
        // F10 opens the window's menu; an idle menu has six items, "끝내기" the last of them.
        {"끝내기 in the window's menu",
         {{"F10", false},
          {"Down", false},
          {"Down", false},
          {"Down", false},
          {"Down", false},
          {"Down", false},
          {"Down", false},
          {"Return", false}}},
        {"Ctrl+Q in the window", {{"q", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(launch(false));
        EXPECT_TRUE(logged(noTray)) << log.toStdString();
        ASSERT_TRUE(QTest::qWaitFor(mainWindowShown, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.focusedWindowTitle() == "Wordlark"; }, 5000));
        // The window draws its content before it takes keys.
        QTest::qWait(500);
        for (const Key& key : c.keys) {
            ASSERT_TRUE(driver.pressKey(key.symbol, key.control)) << key.symbol;
            QTest::qWait(100);
        }
        EXPECT_TRUE(endsCleanly()) << "state " << program->state() << ", status " << program->exitStatus()
                                   << ", code " << program->exitCode() << '\n'
                                   << log.toStdString() << program->readAllStandardError().toStdString();
        program->kill();
        program->waitForFinished(5000);
        log.clear();
    }
}

// Qt chooses between the D-Bus tray and XEmbed once per process; a tray of the XEmbed kind started after the
// program (as a panel started after a login start) gets the icon.
TEST_F(ShellEndToEndTest, AnXEmbedTrayStartedLaterGetsTheIcon) {
    ASSERT_NO_FATAL_FAILURE(launch(true));
    ASSERT_TRUE(logged(noTray)) << log.toStdString();
    EXPECT_FALSE(driver.embedsWindowOf(program->processId()));

    tray = std::make_unique<QProcess>();
    tray->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tray->start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--widthtype", "request",
                                           "--height", "24", "--SetDockType", "false"});
    ASSERT_TRUE(tray->waitForStarted(5000)) << "trayer is missing: ./dev installs it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.hasTray(); }, 10000));

    EXPECT_TRUE(logged(trayAppeared, 15000)) << log.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.embedsWindowOf(program->processId()); }, 10000));
    EXPECT_EQ(program->state(), QProcess::Running);
}

// The desktop's application grid starts the program by its desktop entry; while it runs, that brings up its
// main window.
TEST_F(ShellEndToEndTest, StartingTheDesktopEntryWhileItRunsBringsUpTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(launch(true));
    ASSERT_FALSE(mainWindowShown()) << "a launch at login shows no window";

    // The entry's Exec names the program as installed, found on PATH.
    const QString bin = home.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::link(QStringLiteral(WORDLARK_PROGRAM), bin + QStringLiteral("/wordlark")));
    QProcessEnvironment environment = this->environment(false);
    environment.insert(QStringLiteral("PATH"),
                       bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    // The started copy writes its log into the launcher's pipe, which closes when gio ends: the copy must
    // outlive its reader to pass the request on.
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    launcher.start(QStringLiteral("gio"), {QStringLiteral("launch"), QStringLiteral(DESKTOP_ENTRY)});
    ASSERT_TRUE(launcher.waitForFinished(10000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAll().toStdString();

    EXPECT_TRUE(QTest::qWaitFor(mainWindowShown, 15000)) << log.toStdString();
    EXPECT_EQ(program->state(), QProcess::Running);
}

} // namespace
} // namespace wordlark
