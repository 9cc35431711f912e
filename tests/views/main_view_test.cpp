/*
 * Loads the main window over a ModelSet and checks that its sidebar, footer and menu agree with
 * the models in both directions: clicks and keys change the model, and changes made in the model
 * show up in the window. State that the window should open with is set before open(), later
 * changes are followed by settling or polling. The menu is compared row by row with the entries of
 * the menu model, and quitting only raises a counter, so a test can go on after it.
 */
#include "views/model_set.h"
#include "views/theme.h"
#include "views/view_harness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace wordlark {
namespace {

using Section = MainModel::Section;

class MainViewTest : public testing::Test {
protected:
    void open() { ASSERT_NE(harness.load(u"MainView", models.mainViewProperties()), nullptr); }

    QColor dotColour() const { return harness.item(u"footerDot")->property("color").value<QColor>(); }

    // Polls for up to two seconds, as the caption changes after the model does. Tests wait for the
    // caption first and read the dot's colour afterwards.
    bool waitForFooter(const QString& caption) {
        return QTest::qWaitFor([&] { return harness.text(u"footerCaption") == caption; }, 2000);
    }

    // Declared before the harness so that the view, which holds plain pointers to the models, is
    // gone before they are.
    fakes::ModelSet models;
    fakes::ViewHarness harness;
    Theme theme;
};

TEST_F(MainViewTest, OpensOnHomeWithTheSidebarAndTheProgramsIcon) {
    open();
    EXPECT_TRUE(harness.shows(u"sidebar"));
    EXPECT_EQ(harness.item(u"sidebar")->width(), 184);
    EXPECT_TRUE(harness.shows(u"homeView"));
    EXPECT_FALSE(harness.shows(u"vocabularyView"));
    // The icon is an SVG: it loads only with the image plugin installed.
    EXPECT_EQ(harness.item(u"appIcon")->property("status").toInt(), 1);
    // A loaded image can still paint nothing, for instance in an item without a size, so the
    // painted width is checked too.
    EXPECT_GT(harness.item(u"appIcon")->property("paintedWidth").toReal(), 0);
}

TEST_F(MainViewTest, EachSidebarRowShowsItsSectionAndIsTheOneSelected) {
    open();
    struct Case {
        QString row;
        Section section;
        QString shown;
    };
    // Home comes last because the window opens on it: clicked first, its row would already be
    // selected and the click would prove nothing.
    const Case cases[] = {
        {QStringLiteral("sidebar:vocabulary"), Section::vocabulary, QStringLiteral("vocabularyView")},
        {QStringLiteral("sidebar:history"), Section::history, QStringLiteral("historyView")},
        {QStringLiteral("sidebar:settings"), Section::settings, QStringLiteral("setupView")},
        {QStringLiteral("sidebar:home"), Section::home, QStringLiteral("homeView")},
    };
    const QString rows[] = {QStringLiteral("sidebar:home"), QStringLiteral("sidebar:history"),
                            QStringLiteral("sidebar:vocabulary"), QStringLiteral("sidebar:settings")};
    for (const Case& c : cases) {
        harness.click(c.row);
        EXPECT_EQ(models.main->section(), c.section) << c.row.toStdString();
        EXPECT_TRUE(harness.shows(c.shown)) << c.row.toStdString();
        // All four rows are looked at after each click, which also catches a row that keeps its
        // old selection. The state told to assistive tools is separate from the visual one and has
        // to match it.
        for (const QString& row : rows) {
            QQuickItem* item = harness.item(row);
            const bool selected = row == c.row;
            EXPECT_EQ(item->property("selected").toBool(), selected) << row.toStdString();
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(static_cast<bool>(accessible->state().selected), selected) << row.toStdString();
        }
    }
}

TEST_F(MainViewTest, TheHomesLinkToTheWholeHistoryOpensTheHistorySection) {
    for (int i = 0; i < 4; ++i) {
        models.addHistory("말");
    }
    open();
    harness.click(u"showAll");
    EXPECT_EQ(models.main->section(), Section::history);
    EXPECT_TRUE(harness.shows(u"historyView"));
    EXPECT_TRUE(harness.item(u"sidebar:history")->property("selected").toBool());
}

// The reverse of a click: the section changes in the model and the sidebar has to follow, dropping
// the old row as well as marking the new one.
TEST_F(MainViewTest, TheSectionSetElsewhereSelectsItsRow) {
    open();
    models.main->setSection(Section::vocabulary);
    harness.settle();
    EXPECT_TRUE(harness.item(u"sidebar:vocabulary")->property("selected").toBool());
    EXPECT_FALSE(harness.item(u"sidebar:home")->property("selected").toBool());
    EXPECT_TRUE(harness.shows(u"vocabularyView"));
}

// The hold is set before the dictation begins, so the second press stays at finishing until the
// release. Listening and finishing share the orange dot; only the caption tells them apart.
TEST_F(MainViewTest, TheFooterFollowsTheDictation) {
    models.holdTranscription = true;
    open();
    EXPECT_EQ(harness.text(u"footerCaption"), QStringLiteral("준비됨"));
    EXPECT_EQ(dotColour(), theme.systemGreen());

    models.pressFn();
    EXPECT_TRUE(waitForFooter(QStringLiteral("듣는 중")));
    EXPECT_EQ(dotColour(), theme.systemOrange());

    models.pressFn();
    EXPECT_TRUE(waitForFooter(QStringLiteral("다듬는 중")));
    EXPECT_EQ(dotColour(), theme.systemOrange());

    models.releaseTranscription();
    EXPECT_TRUE(waitForFooter(QStringLiteral("준비됨")));
}

TEST_F(MainViewTest, TheFooterIsYellowWhileNotReady) {
    open();
    models.microphone.state = MicrophoneAccess::denied;
    // Changing the fake's state is not enough by itself; the setup model takes it up on refresh().
    models.setup->refresh();
    EXPECT_TRUE(waitForFooter(QStringLiteral("준비가 덜 됐어요")));
    EXPECT_EQ(dotColour(), theme.systemYellow());

    // All three in place, but the microphone was refused at the press before the permissions are read
    // again: still not ready.
    models.microphone.state = MicrophoneAccess::granted;
    models.setup->refresh();
    ASSERT_TRUE(waitForFooter(QStringLiteral("준비됨")));
    // `state` still says granted while the request made by the press is answered with a refusal,
    // so the two models disagree until the next refresh().
    models.microphone.answer = MicrophoneAccess::denied;
    models.pressFn();
    ASSERT_EQ(models.recording->problem(), Problem::microphoneAccess);
    // With three still counted as ready, the caption that follows can come only from the
    // recording's problem and not from the setup.
    ASSERT_EQ(models.setup->readyCount(), 3);
    EXPECT_TRUE(waitForFooter(QStringLiteral("준비가 덜 됐어요")));
}

// The rows the window's menu shows, top to bottom, as the menu's entries.
std::vector<MenuContent::Entry> windowMenuRows(fakes::ViewHarness& harness) {
    std::vector<MenuContent::Entry> rows;
    QObject* menu = harness.find(u"windowMenu");
    if (menu == nullptr) {
        return rows;
    }
    const int count = menu->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem* row = nullptr;
        // The menu is known here only as a QObject, so its itemAt method is called by name. `row`
        // starts as null and stays so if the call fails.
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
        if (row == nullptr) {
            ADD_FAILURE() << "no row " << index;
            continue;
        }
        const QVariantMap data = row->property("modelData").toMap();
        const QString kind = data.value("kind").toString();
        MenuContent::Entry entry;
        // A kind other than item or line counts as a separator.
        entry.kind = kind == "item"   ? MenuContent::Entry::Kind::item
                     : kind == "line" ? MenuContent::Entry::Kind::line
                                      : MenuContent::Entry::Kind::separator;
        // A separator keeps the entry's default text, whatever its item may hold, so that it can
        // equal the model's entry.
        if (entry.kind != MenuContent::Entry::Kind::separator) {
            entry.text = row->property("text").toString().toStdString();
        }
        entry.action = MenuContent::actionNamed(data.value("action").toString().toStdString());
        entry.shortcut = data.value("shortcut").toString().toStdString();
        entry.enabled = row->isEnabled();
        rows.push_back(entry);
    }
    return rows;
}

TEST_F(MainViewTest, WithoutATrayIconTheSidebarsMenuOffersEveryRowOfTheMenu) {
    // A polished dictation with its recording kept: the menu at its longest.
    models.dictate();
    open();
    ASSERT_TRUE(models.menu->inWindow());
    harness.click(u"windowMenuButton");
    EXPECT_TRUE(harness.find(u"windowMenu")->property("opened").toBool());
    const std::vector<MenuContent::Entry> rows = windowMenuRows(harness);
    // Compares order, texts and states at once; the loop below then makes sure that chosen rows
    // are really visible and not merely present.
    EXPECT_EQ(rows, models.menu->entries());
    for (const char* action : {"copySummary", "copyTranscript", "playRecording", "checkForUpdates", "quit"}) {
        EXPECT_TRUE(harness.shows(QStringLiteral("windowMenu:") + QLatin1String(action))) << action;
    }
    // The previews of the last results fit.
    QQuickItem* summary = harness.item(u"windowMenu:copySummary");
    EXPECT_GE(harness.find(u"windowMenu")->property("width").toReal(), summary->implicitWidth());

    harness.click(u"windowMenu:quit");
    EXPECT_EQ(models.quits, 1);
    EXPECT_FALSE(harness.find(u"windowMenu")->property("opened").toBool());

    // Choosing quit has closed the menu, so it must be opened again before another row can be
    // clicked.
    harness.click(u"windowMenuButton");
    harness.click(u"windowMenu:openHistory");
    EXPECT_EQ(models.main->section(), Section::history);
    EXPECT_TRUE(harness.shows(u"historyView"));
}

// The menu is not reopened after the dictation: the rows have to change in place, and the one for
// the transcript has to appear.
TEST_F(MainViewTest, TheWindowsMenuFollowsTheDictationWhileOpen) {
    open();
    harness.click(u"windowMenuButton");
    EXPECT_EQ(windowMenuRows(harness), models.menu->entries());
    EXPECT_FALSE(harness.shows(u"windowMenu:copyTranscript"));
    models.dictate();
    harness.settle();
    EXPECT_EQ(windowMenuRows(harness), models.menu->entries());
    EXPECT_TRUE(harness.shows(u"windowMenu:copyTranscript"));
}

TEST_F(MainViewTest, TheKeyboardReachesTheWindowsMenu) {
    open();
    // Control+Q ends the program from the window.
    QTest::keyClick(&harness.window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(models.quits, 1);

    // F10 opens the menu, the arrows move over its items (lines and separators are passed over) and Enter
    // chooses one: the fourth item of an idle menu is the settings.
    harness.press(Qt::Key_F10);
    ASSERT_TRUE(harness.find(u"windowMenu")->property("opened").toBool());
    // No item is current when the menu opens, so the first Down lands on the first item and the
    // fourth Down on the fourth.
    for (int i = 0; i < 4; ++i) {
        harness.press(Qt::Key_Down);
    }
    harness.press(Qt::Key_Return);
    EXPECT_EQ(models.main->section(), Section::settings);
    EXPECT_FALSE(harness.find(u"windowMenu")->property("opened").toBool());
}

// The tray is set before loading. The keys are the ones that quit and open the menu in the test
// without a tray, so here they must leave both the counter and the menu alone.
TEST_F(MainViewTest, WithATrayIconTheWindowHasNoMenuAndItsKeysDoNothing) {
    models.menu->setTrayShown(true);
    open();
    EXPECT_FALSE(harness.shows(u"windowMenuButton"));
    QTest::keyClick(&harness.window(), Qt::Key_Q, Qt::ControlModifier);
    harness.press(Qt::Key_F10);
    EXPECT_EQ(models.quits, 0);
    EXPECT_FALSE(harness.find(u"windowMenu")->property("opened").toBool());
}

} // namespace
} // namespace wordlark
