/*
 * Checks the main window's life from the first show to being closed and shown again, on fake
 * models that the fixture owns. Each test makes its own controller with `makeWindow()`, and the
 * callbacks it passes count onboarding requests, opens and closes. The settings fake outlives the
 * controllers of a test, so a second controller reads the frame the first one stored, as the
 * program's next run would. The last test also moves the fake clock while the window is hidden.
 */
#include "shell/main_window.h"
#include "views/model_set.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Section = MainModel::Section;
using namespace std::chrono_literals;

class MainWindowTest : public testing::Test {
protected:
    // Runs once, before the first test. Qt takes the graphics API only before the first
    // QQuickWindow is constructed, so this can't wait until a test makes a window.
    static void SetUpTestSuite() {
        // Offscreen there is no OpenGL; the program itself draws with the platform's default.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // As in the program, closing the last window does not end it.
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }

    // The callbacks capture the fixture and the settings are the fixture's own, so the window has
    // to be gone before the fixture is. The default delay lets a test wait for the delayed frame
    // save; 24h keeps that save from happening during a test.
    std::unique_ptr<MainWindow> makeWindow(std::chrono::milliseconds frameSaveDelay = 10ms) {
        return std::make_unique<MainWindow>(MainViewModels{*models.main, *models.recording, *models.history,
                                                           *models.vocabulary, *models.setup,
                                                           *models.loginItem, *models.speech,
                                                           *models.dictationKey, *models.menu},
                                            models.settings,
                                            MainWindowActions{[this] { ++onboardings; }, [this] { ++opens; },
                                                              [this] {
                                                                  ++closes;
                                                              }},
                                            frameSaveDelay);
    }

    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Centred on the screen, give or take the frame the window system may shift a new window by.
    static bool centred(const QRect& frame) {
        // The limit is on the sum of both offsets: 2 across and 2 down passes, 3 across and 2 down
        // makes 5 and fails.
        return (frame.center() - screenArea().center()).manhattanLength() <= 4;
    }

    fakes::ModelSet models;
    int onboardings = 0;
    int opens = 0;
    int closes = 0;
};

TEST_F(MainWindowTest, NothingIsMadeBeforeTheFirstShow) {
    const auto window = makeWindow();
    EXPECT_EQ(window->window(), nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(opens, 0);
}

TEST_F(MainWindowTest, TheFirstShowIsCentredAtTheContentSizeWithTheMainView) {
    const auto window = makeWindow();
    window->show();
    QQuickWindow* made = window->window();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(made));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(made->title(), QStringLiteral("Wordlark"));
    EXPECT_EQ(made->size(), MainWindow::contentSize);
    EXPECT_EQ(made->minimumSize(), MainWindow::minimumSize);
    EXPECT_TRUE(centred(made->geometry())) << made->geometry().x() << "," << made->geometry().y();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(models.main->section(), Section::home);

    // The cast gives null unless the window is a QQuickView, and only a view has the root object
    // and the QML errors read below.
    auto* view = qobject_cast<QQuickView*>(made);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->rootObject(), nullptr);
    EXPECT_TRUE(view->errors().isEmpty());
    EXPECT_EQ(view->rootObject()->size(), QSizeF(MainWindow::contentSize));
}

TEST_F(MainWindowTest, AMovedWindowReopensWhereItWasInTheNextRun) {
    // Placed relative to the available area, so the frame stays usable wherever that area starts.
    const QRect moved(screenArea().topLeft() + QPoint(40, 30), QSize(760, 520));
    {
        const auto window = makeWindow();
        window->show();
        window->window()->setGeometry(moved);
        // The window is still open here, so the stored frame comes from the delayed save and not
        // from closing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return models.settings.contains(MainWindow::frameKey); }, 2000));
    }
    const auto next = makeWindow();
    next->show();
    EXPECT_EQ(next->window()->geometry(), moved);
}

TEST_F(MainWindowTest, ClosingSavesTheFrameAtOnce) {
    const QRect moved(screenArea().topLeft() + QPoint(12, 8), QSize(720, 500));
    {
        // A day's delay can't run out here, so the frame the next window finds was not written by
        // the timer.
        const auto window = makeWindow(24h);
        window->show();
        window->window()->setGeometry(moved);
        window->window()->close();
        EXPECT_EQ(closes, 1);
    }
    const auto next = makeWindow();
    next->show();
    EXPECT_EQ(next->window()->geometry(), moved);
}

TEST_F(MainWindowTest, AFrameThatCannotBeUsedAsSavedIsCentredOrGrown) {
    const QRect area = screenArea();
    struct Case {
        const char* what;
        QVariant saved;
        QSize size;
        bool centred;
    };
    // A usable value is a list of four numbers: x, y, width, height. The first four cases fall
    // back to the content size, centred. The last is on screen but only 300 by 200, so it grows to
    // the minimum size and keeps its place.
    const Case cases[] = {
        {"off every screen",
         QVariantList{qint64{area.right() + 5000}, qint64{area.bottom() + 5000}, qint64{800}, qint64{600}},
         MainWindow::contentSize, true},
        {"not a list", QStringLiteral("10 10 800 600"), MainWindow::contentSize, true},
        {"three numbers", QVariantList{qint64{10}, qint64{10}, qint64{800}}, MainWindow::contentSize, true},
        {"not numbers", QVariantList{QStringLiteral("a"), qint64{10}, qint64{800}, qint64{600}},
         MainWindow::contentSize, true},
        {"below the minimum",
         QVariantList{qint64{area.x() + 30}, qint64{area.y() + 20}, qint64{300}, qint64{200}},
         MainWindow::minimumSize, false},
    };
    for (const Case& c : cases) {
        // Replaces whatever the previous round left under the key, so each case starts from its
        // own value.
        models.settings.values.insert(MainWindow::frameKey, c.saved);
        const auto window = makeWindow(24h);
        window->show();
        const QRect frame = window->window()->geometry();
        EXPECT_EQ(frame.size(), c.size) << c.what;
        if (c.centred) {
            EXPECT_TRUE(centred(frame)) << c.what;
        } else {
            // Growing moves the right and bottom edges only; the top left corner stays at the
            // saved offset of 30, 20.
            EXPECT_EQ(frame.topLeft(), area.topLeft() + QPoint(30, 20)) << c.what;
        }
    }
}

TEST_F(MainWindowTest, ShowTakesTheGivenSectionAndKeepsTheCurrentOneWithout) {
    const auto window = makeWindow();
    // Set up before the first show, so that the change from home to vocabulary is counted too.
    QSignalSpy sectionChanges(models.main.get(), &MainModel::sectionChanged);
    window->show(Section::vocabulary);
    QQuickWindow* made = window->window();
    EXPECT_EQ(models.main->section(), Section::vocabulary);
    auto* detail =
        qobject_cast<QQuickView*>(made)->rootObject()->findChild<QQuickItem*>(QStringLiteral("detail"));
    ASSERT_NE(detail, nullptr);
    // The enumerator's number is the index of the screen shown, so the order of Section and the
    // order of the screens have to change together.
    EXPECT_EQ(detail->property("currentIndex").toInt(), static_cast<int>(Section::vocabulary));

    window->show();
    EXPECT_EQ(models.main->section(), Section::vocabulary);

    // The section it already shows: nothing changes but the window is shown again, the same window.
    window->show(Section::vocabulary);
    // Of the three shows so far only the first changed the section; naming the current one again
    // emits nothing.
    EXPECT_EQ(sectionChanges.count(), 1);
    EXPECT_EQ(window->window(), made);
    EXPECT_TRUE(window->isVisible());
    // Every show counts as an open, even when the window is already visible.
    EXPECT_EQ(opens, 3);

    window->show(Section::settings);
    EXPECT_EQ(models.main->section(), Section::settings);
    EXPECT_EQ(detail->property("currentIndex").toInt(), static_cast<int>(Section::settings));
}

TEST_F(MainWindowTest, ClosingOnlyHidesAndTheNextShowBringsTheSameWindowBack) {
    const auto window = makeWindow();
    window->show(Section::history);
    QQuickWindow* made = window->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(made));

    made->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closes, 1);
    // The pointer is unchanged after the close: the window is hidden, not destroyed, and the next
    // show uses it again.
    EXPECT_EQ(window->window(), made);

    window->show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->window(), made);
    EXPECT_EQ(models.main->section(), Section::history);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(closes, 1);
}

TEST_F(MainWindowTest, TheViewsOnboardingRequestRunsTheAction) {
    const auto window = makeWindow();
    window->show();
    QQuickItem* root = qobject_cast<QQuickView*>(window->window())->rootObject();
    // Calls `showOnboarding` by name on the QML root, as the view would; the assertion fails if
    // the root has nothing of that name to call.
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "showOnboarding"));
    EXPECT_EQ(onboardings, 1);
}

// The item of that object name in the window's scene, made by a repeater or not; null when there is none.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    // Checks the item itself, then searches its children depth first, so the first match wins. It
    // follows the visual tree, since `findChild` goes by QObject parents and can miss what a
    // repeater made.
    if (item->objectName() == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Closing only hides the window, so its screens live on: shown again on a later day, the home's cards must
// read that day's time and the entries that expired meanwhile must be gone.
TEST_F(MainWindowTest, ShownAgainOnALaterDayTheHomeShowsCurrentTimesAndNoExpiredEntry) {
    // One hour short of seven days: 167 hours old at the first show, 191 once the clock has moved
    // on by a day.
    models.addHistory("오래된 말", std::nullopt, std::chrono::hours(7 * 24 - 1));
    models.addHistory("방금 한 말");
    const auto window = makeWindow();
    window->show(Section::home);
    QQuickItem* root = qobject_cast<QQuickView*>(window->window())->rootObject();
    ASSERT_NE(root, nullptr);
    // Gives an empty string for a line that is missing as well as for one that is hidden, so empty
    // means the entry can't be seen. It searches the scene anew on each call, because cards may be
    // remade between calls.
    const auto meta = [&](const char* text) -> QString {
        QQuickItem* line = findItem(root, QStringLiteral("meta:") + QString::fromUtf8(text));
        return line && line->isVisible() ? line->property("text").toString() : QString();
    };
    const QString today = meta("방금 한 말");
    ASSERT_FALSE(today.isEmpty());
    // "어제 " is the prefix for yesterday, which the same entry must carry only after the clock has
    // moved.
    EXPECT_FALSE(today.startsWith(QStringLiteral("어제 "))) << today.toStdString();
    ASSERT_FALSE(meta("오래된 말").isEmpty());

    window->window()->close();
    ASSERT_FALSE(window->isVisible());
    // Only the models' clock jumps; the short wait after it runs the event loop while the window
    // is still hidden.
    models.now += std::chrono::hours(24);
    QTest::qWait(50);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));

    EXPECT_TRUE(meta("방금 한 말").startsWith(QStringLiteral("어제 "))) << meta("방금 한 말").toStdString();
    // Polled, since the expired card may leave the scene a little after the show.
    EXPECT_TRUE(QTest::qWaitFor([&] { return meta("오래된 말").isEmpty(); }, 2000));
    // The entry has to be gone from the model too, not just out of sight on the screen.
    ASSERT_EQ(models.history->entries().size(), 1u);
    EXPECT_EQ(models.history->entries().front().transcript, "방금 한 말");
}

} // namespace
} // namespace wordlark
