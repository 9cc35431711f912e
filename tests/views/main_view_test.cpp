#include "views/model_set.h"
#include "views/theme.h"
#include "views/view_harness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Section = MainModel::Section;

class MainViewTest : public testing::Test {
protected:
    void open() { ASSERT_NE(harness.load(u"MainView", models.mainViewProperties()), nullptr); }

    QColor dotColour() const { return harness.item(u"footerDot")->property("color").value<QColor>(); }

    bool waitForFooter(const QString& caption) {
        return QTest::qWaitFor([&] { return harness.text(u"footerCaption") == caption; }, 2000);
    }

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
    EXPECT_GT(harness.item(u"appIcon")->property("paintedWidth").toReal(), 0);
}

TEST_F(MainViewTest, EachSidebarRowShowsItsSectionAndIsTheOneSelected) {
    open();
    struct Case {
        QString row;
        Section section;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("sidebar:vocabulary"), Section::vocabulary, QStringLiteral("vocabularyView")},
        {QStringLiteral("sidebar:history"), Section::history, QStringLiteral("historySlot")},
        {QStringLiteral("sidebar:settings"), Section::settings, QStringLiteral("settingsSlot")},
        {QStringLiteral("sidebar:home"), Section::home, QStringLiteral("homeView")},
    };
    const QString rows[] = {QStringLiteral("sidebar:home"), QStringLiteral("sidebar:history"),
                            QStringLiteral("sidebar:vocabulary"), QStringLiteral("sidebar:settings")};
    for (const Case& c : cases) {
        harness.click(c.row);
        EXPECT_EQ(models.main->section(), c.section) << c.row.toStdString();
        EXPECT_TRUE(harness.shows(c.shown)) << c.row.toStdString();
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

TEST_F(MainViewTest, TheSectionSetElsewhereSelectsItsRow) {
    open();
    models.main->setSection(Section::vocabulary);
    harness.settle();
    EXPECT_TRUE(harness.item(u"sidebar:vocabulary")->property("selected").toBool());
    EXPECT_FALSE(harness.item(u"sidebar:home")->property("selected").toBool());
    EXPECT_TRUE(harness.shows(u"vocabularyView"));
}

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
    models.setup->refresh();
    EXPECT_TRUE(waitForFooter(QStringLiteral("준비가 덜 됐어요")));
    EXPECT_EQ(dotColour(), theme.systemYellow());

    // All three in place, but the microphone was refused at the press before the permissions are read
    // again: still not ready.
    models.microphone.state = MicrophoneAccess::granted;
    models.setup->refresh();
    ASSERT_TRUE(waitForFooter(QStringLiteral("준비됨")));
    models.microphone.answer = MicrophoneAccess::denied;
    models.pressFn();
    ASSERT_EQ(models.recording->problem(), Problem::microphoneAccess);
    ASSERT_EQ(models.setup->readyCount(), 3);
    EXPECT_TRUE(waitForFooter(QStringLiteral("준비가 덜 됐어요")));
}

} // namespace
} // namespace wordlark
