/*
 * Drives the history page and the home screen's list of recent dictations as a user would, by
 * clicking and typing on items found by object name. A test fills the models first, then loads the
 * view on them, and checks both what is shown and what the history holds afterwards. Cards are
 * addressed by the text they show, which is the polished text where there is one. Changes to the
 * history are checked at once, while dialogs and vanishing cards are waited for. The time and the
 * pasteboard are fakes inside the model set, so a test can move days ahead.
 */
#include "views/model_set.h"
#include "views/view_harness.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

class HistoryViewTest : public testing::Test {
protected:
    // Entries added before this call are there when the view loads. The root is returned for tests
    // that hide it and show it again.
    QQuickItem* open() {
        QQuickItem* root =
            harness.load(u"HistoryView", {{"model", QVariant::fromValue(models.history.get())}}, {636, 580});
        // An ASSERT cannot be used in a function that returns a value, so a caller that needs the
        // root checks it again itself.
        EXPECT_NE(root, nullptr);
        return root;
    }
    // Answers the open confirmation with its button `answer`, after checking that it asks `question`.
    void answer(const QString& question, QStringView answer) {
        // The dialog may take a moment to open and to close, hence the two waits. A failed ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"confirmQuestion"); }, 2000));
        EXPECT_EQ(harness.text(u"confirmQuestion"), question);
        harness.click(answer);
        // Waiting until it has closed keeps a later question from being mistaken for this one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !harness.shows(u"confirmQuestion"); }, 2000));
    }

    // Declared before the harness, so it is destroyed after it and the models outlive the view
    // that points to them.
    fakes::ModelSet models;
    fakes::ViewHarness harness;
};

TEST_F(HistoryViewTest, AnEmptyHistoryAsksForAFirstDictationWhateverTheQuery) {
    open();
    EXPECT_EQ(harness.text(u"pageTitle"), QStringLiteral("기록"));
    EXPECT_EQ(harness.text(u"pageSubtitle"), QStringLiteral("말한 것은 이 컴퓨터에 7일 동안 남아요."));
    EXPECT_FALSE(harness.shows(u"deleteAll"));
    // With no entries at all, a query must not change the placeholder into the one for a search
    // without matches.
    for (const QString& query : {QString(), QStringLiteral("회의")}) {
        harness.type(u"search", query);
        EXPECT_TRUE(harness.shows(u"placeholder"));
        EXPECT_EQ(harness.text(u"placeholderTitle"), QStringLiteral("아직 말한 것이 없어요"));
        EXPECT_EQ(harness.item(u"placeholderSymbol")->property("name").toString(),
                  QStringLiteral("waveform"));
        EXPECT_EQ(harness.text(u"placeholderDescription"), QStringLiteral("말하기 키를 누르고 말해 보세요."));
        EXPECT_FALSE(harness.shows(u"results"));
    }
}

TEST_F(HistoryViewTest, CardsShowTheNewestFirstWithTheirMetaLines) {
    // Added 120 seconds back and lasting 65 seconds, which the card shows as 1 minute and 5
    // seconds.
    models.addHistory("회의는 3시", std::nullopt, 120s, 65);
    models.addHistory("클로드에게 물어봐", "Claude에게 물어보세요.", 60s, 12);
    open();
    EXPECT_TRUE(harness.shows(u"deleteAll"));
    EXPECT_FALSE(harness.shows(u"placeholder"));
    EXPECT_FALSE(harness.shows(u"trouble"));
    const QQuickItem* polished = harness.item(u"card:Claude에게 물어보세요.");
    const QQuickItem* plain = harness.item(u"card:회의는 3시");
    ASSERT_TRUE(polished && plain);
    // A smaller y is higher on the page: the dictation of 60 seconds ago stands above the one of
    // 120 seconds ago.
    EXPECT_LT(polished->y(), plain->y());
    // Only the end is compared, because the line starts with a time that depends on the clock. The
    // model's name appears just on the card that was polished.
    EXPECT_TRUE(
        harness.text(u"meta:Claude에게 물어보세요.").endsWith(QStringLiteral(" · 12초 · Sonnet 5.5")));
    EXPECT_TRUE(harness.text(u"meta:회의는 3시").endsWith(QStringLiteral(" · 1분 5초")));
    // The disclosure is for polished or corrected dictations only, and starts closed.
    EXPECT_TRUE(harness.shows(u"disclosure:Claude에게 물어보세요."));
    EXPECT_FALSE(harness.shows(u"said:Claude에게 물어보세요."));
    EXPECT_FALSE(harness.shows(u"disclosure:회의는 3시"));
}

TEST_F(HistoryViewTest, MarkupInATranscriptIsShownAsItsCharacters) {
    models.addHistory("<b>굵게</b>");
    open();
    // Shown as plain characters the text has a length of 9: three for the opening tag, two letters
    // and four for the closing tag.
    QQuickItem* text = harness.item(u"text:<b>굵게</b>");
    ASSERT_NE(text, nullptr);
    // As rich text the document would hold only the two letters of "굵게".
    EXPECT_EQ(text->property("length").toInt(), 9);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("<b>굵게</b>"));
    // The text can be selected for copying but not edited.
    EXPECT_TRUE(text->property("selectByMouse").toBool());
    EXPECT_TRUE(text->property("readOnly").toBool());
}

TEST_F(HistoryViewTest, TheDisclosureShowsTheWordsAsSaidAndBeforeCorrection) {
    // There is no polished text here; the correction alone is enough for the card to have a
    // disclosure.
    models.addHistory("Claude 물어봐", std::nullopt, 60s, 12, "클로드 물어봐");
    open();
    harness.click(u"disclosure:Claude 물어봐");
    ASSERT_TRUE(harness.shows(u"said:Claude 물어봐"));
    EXPECT_EQ(harness.text(u"transcript:Claude 물어봐"), QStringLiteral("Claude 물어봐"));
    EXPECT_TRUE(harness.shows(u"heard:Claude 물어봐"));
    // The line holds the words before the word list corrected them, while the transcript above it
    // is the corrected one.
    EXPECT_EQ(harness.text(u"heard:Claude 물어봐"), QStringLiteral("낱말 사전으로 고치기 전: 클로드 물어봐"));
    EXPECT_EQ(harness.text(u"copyTranscript:Claude 물어봐"), QStringLiteral("말한 그대로 복사"));

    // The same button closes what it opened.
    harness.click(u"disclosure:Claude 물어봐");
    EXPECT_FALSE(harness.shows(u"said:Claude 물어봐"));
}

TEST_F(HistoryViewTest, ACopiedCardReadsCopiedUntilTheMomentPasses) {
    models.addHistory("회의는 3시");
    open();
    EXPECT_EQ(harness.text(u"copy:회의는 3시"), QStringLiteral("복사"));
    harness.click(u"copy:회의는 3시");
    // The text is on the pasteboard as soon as the click returns.
    EXPECT_EQ(models.pasteboard.text, QStringLiteral("회의는 3시"));
    EXPECT_EQ(harness.text(u"copy:회의는 3시"), QStringLiteral("복사됨"));
    // The label goes back without another click; 5 seconds is only the longest the test will wait.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return harness.text(u"copy:회의는 3시") == QStringLiteral("복사"); }, 5000));
}

TEST_F(HistoryViewTest, OnlyTheButtonOfTheTextCopiedLastReadsCopied) {
    models.addHistory("클로드에게 물어봐", "Claude에게 물어보세요.");
    open();
    // The card goes by its polished text, although the transcript differs.
    const QString card = QStringLiteral("Claude에게 물어보세요.");
    harness.click(QStringLiteral("copy:") + card);
    EXPECT_EQ(harness.text(QStringLiteral("copy:") + card), QStringLiteral("복사됨"));

    harness.click(QStringLiteral("disclosure:") + card);
    harness.click(QStringLiteral("copyTranscript:") + card);
    // This button copies the words as spoken, not the polished text the card is named after.
    EXPECT_EQ(models.pasteboard.text, QStringLiteral("클로드에게 물어봐"));
    EXPECT_EQ(harness.text(QStringLiteral("copyTranscript:") + card), QStringLiteral("복사됨"));
    // Checked without waiting: the label went back because another text was copied, not because
    // its time ran out.
    EXPECT_EQ(harness.text(QStringLiteral("copy:") + card), QStringLiteral("복사"));
}

TEST_F(HistoryViewTest, DeletingACardAsksFirst) {
    models.addHistory("남길 것");
    models.addHistory("지울 것");
    open();
    harness.click(u"delete:지울 것");
    answer(QStringLiteral("이 기록을 지울까요?"), u"confirmCancel");
    // Cancelling must leave both entries.
    EXPECT_EQ(models.history->entries().size(), 2u);

    harness.click(u"delete:지울 것");
    // The message and the label are read before answer() is called, since that closes the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"confirmQuestion"); }, 2000));
    EXPECT_EQ(harness.text(u"confirmMessage"), QStringLiteral("지운 것은 되살릴 수 없어요."));
    EXPECT_EQ(harness.text(u"confirmAction"), QStringLiteral("지우기"));
    answer(QStringLiteral("이 기록을 지울까요?"), u"confirmAction");
    // An ASSERT, because front() below needs an entry.
    ASSERT_EQ(models.history->entries().size(), 1u);
    EXPECT_EQ(models.history->entries().front().transcript, "남길 것");
    // The entry has already left the history; its card may take a little longer to go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !harness.shows(u"card:지울 것"); }, 2000));
    EXPECT_TRUE(harness.shows(u"card:남길 것"));
}

TEST_F(HistoryViewTest, DeletingTheLastCardLeavesThePlaceholderAndHidesDeleteAll) {
    models.addHistory("하나뿐");
    open();
    harness.click(u"delete:하나뿐");
    // Deleting the last entry brings back the placeholder of an empty history, not the one for a
    // search without matches.
    answer(QStringLiteral("이 기록을 지울까요?"), u"confirmAction");
    EXPECT_TRUE(models.history->entries().empty());
    EXPECT_TRUE(harness.shows(u"placeholder"));
    EXPECT_EQ(harness.text(u"placeholderTitle"), QStringLiteral("아직 말한 것이 없어요"));
    EXPECT_FALSE(harness.shows(u"deleteAll"));
}

TEST_F(HistoryViewTest, DeleteAllAsksFirstAndEmptiesTheHistory) {
    models.addHistory("하나");
    models.addHistory("둘");
    open();
    harness.click(u"deleteAll");
    answer(QStringLiteral("말한 것을 모두 지울까요?"), u"confirmCancel");
    EXPECT_EQ(models.history->entries().size(), 2u);

    harness.click(u"deleteAll");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"confirmQuestion"); }, 2000));
    EXPECT_EQ(harness.text(u"confirmMessage"), QStringLiteral("지운 것은 되살릴 수 없어요."));
    // The label differs from the one for a single card, so the user can tell how much will go.
    EXPECT_EQ(harness.text(u"confirmAction"), QStringLiteral("모두 지우기"));
    answer(QStringLiteral("말한 것을 모두 지울까요?"), u"confirmAction");
    EXPECT_TRUE(models.history->entries().empty());
    EXPECT_TRUE(harness.shows(u"placeholder"));
    EXPECT_FALSE(harness.shows(u"deleteAll"));
}

TEST_F(HistoryViewTest, TheSearchFieldNarrowsTheCardsAndSaysWhenNothingMatches) {
    models.addHistory("회의는 3시");
    models.addHistory("클로드에게 물어봐", "Claude에게 물어보세요.");
    open();
    // Small letters find the capital in the polished text. The transcript has the name in Korean
    // letters only, so it cannot be what matched.
    harness.type(u"search", QStringLiteral("claude"));
    EXPECT_EQ(models.history->query(), QStringLiteral("claude"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !harness.shows(u"card:회의는 3시"); }, 2000));
    EXPECT_TRUE(harness.shows(u"card:Claude에게 물어보세요."));

    // The entries are still there but none matches, so the placeholder now has another title,
    // symbol and description than for an empty history.
    harness.type(u"search", QStringLiteral(" 우주선"));
    EXPECT_TRUE(harness.shows(u"placeholder"));
    EXPECT_FALSE(harness.shows(u"results"));
    EXPECT_EQ(harness.text(u"placeholderTitle"), QStringLiteral("찾는 것이 없어요"));
    EXPECT_EQ(harness.item(u"placeholderSymbol")->property("name").toString(),
              QStringLiteral("magnifyingglass"));
    EXPECT_EQ(harness.text(u"placeholderDescription"), QStringLiteral("다른 말로 찾아 보세요."));
    // The search hides entries; it never deletes them.
    EXPECT_TRUE(harness.shows(u"deleteAll"));
    EXPECT_EQ(models.history->entries().size(), 2u);
}

TEST_F(HistoryViewTest, AFailedSaveShowsItsMessageUntilASaveWorks) {
    const QString file = models.folder.filePath(QStringLiteral("data/history.json"));
    // Makes a folder with the name of the file, so saving there fails.
    ASSERT_TRUE(QDir().mkpath(file));
    models.addHistory("저장 못 한 것");
    open();
    ASSERT_TRUE(harness.shows(u"trouble"));
    EXPECT_EQ(
        harness.text(u"trouble"),
        QStringLiteral("기록을 저장하지 못했어요. 방금 바꾼 것이 다음에 켤 때 그대로가 아닐 수 있어요."));
    // The entry stays in memory and on the page although it was not saved.
    EXPECT_TRUE(harness.shows(u"card:저장 못 한 것"));

    // With the folder gone the path is free, and the next addition saves again; that success is
    // what clears the message.
    ASSERT_TRUE(QDir().rmdir(file));
    models.addHistory("저장된 것");
    harness.settle();
    EXPECT_FALSE(harness.shows(u"trouble"));
}

TEST_F(HistoryViewTest, AppearingDropsWhatExpiredMeanwhile) {
    // Six days is still inside the seven that entries are kept.
    models.addHistory("엿새 전", std::nullopt, 6 * 24h);
    models.addHistory("방금");
    QQuickItem* root = open();
    ASSERT_NE(root, nullptr);
    // Hiding the page first lets the test make it appear again later without loading it anew.
    root->setVisible(false);
    models.now += 2 * 24h;
    // The entry is eight days old by now, but time passing removes nothing by itself.
    EXPECT_EQ(models.history->entries().size(), 2u);

    // Becoming visible is what drops expired entries. The other one is only two days old and
    // stays.
    root->setVisible(true);
    ASSERT_EQ(models.history->entries().size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !harness.shows(u"card:엿새 전"); }, 2000));
    // The time of what stays is read again: it was said the day before yesterday by now.
    EXPECT_FALSE(harness.text(u"meta:방금").startsWith(QStringLiteral("오")));
}

class RecentHistoryTest : public testing::Test {
protected:
    // Differs from the history page in the property name and in the size, which is narrower.
    QQuickItem* open() {
        QQuickItem* root = harness.load(u"RecentHistory",
                                        {{"history", QVariant::fromValue(models.history.get())}}, {588, 560});
        EXPECT_NE(root, nullptr);
        return root;
    }

    fakes::ModelSet models;
    fakes::ViewHarness harness;
};

// A plain TEST, as every case needs new models and a new view. GoogleTest does not let TEST and
// TEST_F share a suite name, so this one differs from the fixture's.
TEST(RecentHistory, ShowsUpToThreeCardsAndLinksToTheRestWhenThereIsMore) {
    struct Case {
        int entries;
        int cards;
        bool link;
    };
    // One more than fits, exactly as many as fit, and none: only the first has something left to
    // link to.
    for (const Case c : {Case{4, 3, true}, Case{3, 3, false}, Case{0, 0, false}}) {
        fakes::ModelSet set;
        fakes::ViewHarness view;
        for (int i = 1; i <= c.entries; ++i) {
            // The numbers keep the texts apart, so that each card can be found. The highest number
            // is the newest.
            set.addHistory("말 " + std::to_string(i));
        }
        ASSERT_NE(
            view.load(u"RecentHistory", {{"history", QVariant::fromValue(set.history.get())}}, {588, 560}),
            nullptr);
        EXPECT_EQ(view.text(u"recentTitle"), QStringLiteral("최근에 말한 것"));
        int shown = 0;
        for (int i = 1; i <= c.entries; ++i) {
            // Counts the cards over all the entries, so one too many would be noticed as well as
            // one too few.
            shown += view.shows(QStringLiteral("card:말 %1").arg(i)) ? 1 : 0;
        }
        EXPECT_EQ(shown, c.cards) << c.entries << " entries";
        if (c.entries > 0) {
            // The newest are the ones shown.
            EXPECT_TRUE(view.shows(QStringLiteral("card:말 %1").arg(c.entries)));
        }
        EXPECT_EQ(view.shows(u"showAll"), c.link) << c.entries << " entries";
        EXPECT_EQ(view.shows(u"recentEmpty"), c.entries == 0) << c.entries << " entries";
    }
}

TEST_F(RecentHistoryTest, TheLinkOpensTheHistory) {
    // The link appears only with more than three entries.
    for (int i = 0; i < 4; ++i) {
        models.addHistory("말");
    }
    QQuickItem* root = open();
    ASSERT_NE(root, nullptr);
    // The string form finds the signal by name at run time, so no C++ declaration of it is needed.
    // The spy has to exist before the click.
    QSignalSpy opened(root, SIGNAL(openHistory()));
    harness.click(u"showAll");
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(RecentHistoryTest, CardsCopyAndDeleteThroughTheHistory) {
    for (int i = 1; i <= 4; ++i) {
        models.addHistory("말 " + std::to_string(i));
    }
    open();
    // The third of four is the second newest, so it is among the three cards shown.
    harness.click(u"copy:말 3");
    EXPECT_EQ(models.pasteboard.text, QStringLiteral("말 3"));
    EXPECT_EQ(harness.text(u"copy:말 3"), QStringLiteral("복사됨"));

    harness.click(u"delete:말 4");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"confirmQuestion"); }, 2000));
    EXPECT_EQ(harness.text(u"confirmQuestion"), QStringLiteral("이 기록을 지울까요?"));
    harness.click(u"confirmAction");
    // Deleting from this list removes the entry from the history itself, not just from the home
    // screen.
    ASSERT_EQ(models.history->entries().size(), 3u);
    // The fourth newest moves up and the link goes, as all that is left is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"card:말 1"); }, 2000));
    EXPECT_FALSE(harness.shows(u"card:말 4"));
    EXPECT_FALSE(harness.shows(u"showAll"));
}

} // namespace
} // namespace wordlark
