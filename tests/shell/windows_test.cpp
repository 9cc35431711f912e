/*
 * Drives the update window and the permission help window through their models and checks what a
 * user would see: title, visibility and text. The fixture prepares one QML engine per test and
 * supplies fakes that record opened addresses and log lines. Each window test first shows a
 * window, then acts on it or its model and reads the effect from the same QQuickWindow. A QML
 * warning raised on the way fails the running test.
 */
#include "shell/build_info.h"
#include "shell/permission_help_window.h"
#include "shell/update_window.h"
#include "support/fake_log.h"
#include "support/fake_workspace.h"
#include "views/views.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

class WindowsTest : public testing::Test {
protected:
    WindowsTest() {
        // The graphics API holds for the whole process and must be chosen before the first Qt
        // Quick window starts drawing, so a static initialiser sets it once, ahead of the first
        // test's engine.
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        Q_UNUSED(software)
        Views::prepare(engine);
        engine.setOutputWarningsToStandardError(false);
        // QML reports a failed binding only as a warning and carries on; counting it as a failure
        // keeps a half-drawn window from passing.
        QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
            for (const QQmlError& warning : warnings) {
                ADD_FAILURE() << "QML warning: " << warning.toString().toStdString();
            }
        });
    }

    QQmlEngine engine;
    fakes::FakeWorkspace workspace;
    fakes::FakeLog log;
};

TEST_F(WindowsTest, TheUpdateWindowShowsEachStepAndClosesWhenDone) {
    UpdateWindow update(engine, workspace, log, "0.1.0");
    EXPECT_EQ(update.window().window(), nullptr) << "made on the first show";

    update.present(UpdateCheck::of(UpdateCheck::Result::checking));
    QQuickWindow* window = update.window().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->title(), QStringLiteral("새 버전 확인"));
    EXPECT_TRUE(update.model().checking());

    update.present(UpdateCheck::newer("0.2.0", "https://example.com/wordlark-0.2.0.tar.gz"));
    EXPECT_EQ(update.window().window(), window) << "one window, kept";
    // Taking the download must both hand the address to the workspace and hide the window.
    update.model().openDownload();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(workspace.opened,
              (std::vector<QUrl>{QUrl(QStringLiteral("https://example.com/wordlark-0.2.0.tar.gz"))}));

    // A result that arrives after the window was hidden brings the same window back.
    update.present(UpdateCheck::of(UpdateCheck::Result::failed));
    EXPECT_TRUE(window->isVisible());
    update.model().dismiss();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(log.lines.empty());
}

// This build names no feed (the default): asking says so in the window, and nothing is read.
TEST_F(WindowsTest, TheProgramsUpdaterWithoutAFeedSaysSo) {
    if (!BuildInfo::updateFeed.empty()) {
        GTEST_SKIP() << "this build names an update feed";
    }
    UpdateWindow update(engine, workspace, log, "0.1.0");
    const auto updater = makeProgramUpdater(update);
    updater->start();
    // Starting the updater alone must not make a window; only the explicit check does.
    EXPECT_EQ(update.window().window(), nullptr);
    updater->checkForUpdates();
    ASSERT_NE(update.window().window(), nullptr);
    EXPECT_TRUE(update.window().isVisible());
    EXPECT_EQ(update.model().message(), QStringLiteral("이 Wordlark에는 새 버전을 확인할 주소가 없어요."));
}

TEST_F(WindowsTest, TheHelpWindowShowsTheTopicAskedFor) {
    PermissionHelpWindow help(engine, log);
    help.show(PermissionHelp::inputMonitoring);
    QQuickWindow* window = help.window().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->title(), QStringLiteral("키보드를 읽게 허용하기"));

    help.show(PermissionHelp::accessibility);
    EXPECT_EQ(help.window().window(), window);
    EXPECT_EQ(window->title(), QStringLiteral("커서 자리에 써 넣게 하기"));
    // The title is also read from the model the view holds, so the frame and the content cannot
    // show different topics.
    EXPECT_EQ(help.window().view()->property("model").value<PermissionHelpModel*>()->title(),
              window->title());

    help.model().dismiss();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
} // namespace wordlark
