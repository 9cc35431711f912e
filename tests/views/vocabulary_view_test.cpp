/*
 * Drives the vocabulary view through real key and mouse events and compares what it shows with the
 * entries of the model behind it. Each test opens the view first, acts through object names, and
 * then checks both sides, so a broken binding shows up even when the model is right.
 */
#include "views/model_set.h"
#include "views/view_harness.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

class VocabularyViewTest : public testing::Test {
protected:
    void open() {
        ASSERT_NE(harness.load(u"VocabularyView", {{"model", QVariant::fromValue(models.vocabulary.get())}}),
                  nullptr);
    }

    // Members are destroyed in reverse order, so the harness and its view go before the models the
    // view points to. Swapping these two lines would leave the view with a dead model.
    fakes::ModelSet models;
    fakes::ViewHarness harness;
};

TEST_F(VocabularyViewTest, ShowsTheCountAndOneRowPerEntry) {
    open();
    EXPECT_EQ(harness.text(u"pageTitle"), QStringLiteral("낱말 사전"));
    EXPECT_EQ(harness.text(u"countLine"),
              QString::number(models.vocabulary->entries().size()) + QStringLiteral("개"));
    EXPECT_TRUE(harness.shows(u"entry:Claude"));
    EXPECT_FALSE(harness.shows(u"trouble"));
}

TEST_F(VocabularyViewTest, ReturnInAFieldAddsTheDraftsAsTheFirstEntry) {
    open();
    const auto before = models.vocabulary->entries().size();
    harness.type(u"termField", QStringLiteral("Wordlark"));
    harness.type(u"heardAsField", QStringLiteral("워드락, 워드라크"));
    // The heard-as field was typed into last and still has focus, so this shows that Return
    // submits from there, not only from the term field.
    harness.press(Qt::Key_Return);
    ASSERT_EQ(models.vocabulary->entries().size(), before + 1);
    EXPECT_EQ(models.vocabulary->entries().front(), (VocabularyEntry{"Wordlark", {"워드락", "워드라크"}}));
    EXPECT_TRUE(harness.text(u"termField").isEmpty());
    EXPECT_TRUE(harness.text(u"heardAsField").isEmpty());
    EXPECT_EQ(harness.text(u"countLine"), QString::number(before + 1) + QStringLiteral("개"));
    EXPECT_TRUE(harness.shows(u"entry:Wordlark"));
}

TEST_F(VocabularyViewTest, ARejectionStaysWhileTypingAndGoesWithTheNextAdd) {
    open();
    // Both drafts are still empty, so the add is refused for a blank term.
    harness.click(u"addButton");
    ASSERT_TRUE(harness.shows(u"trouble"));
    EXPECT_EQ(harness.text(u"trouble"), QStringLiteral("낱말을 적어 주세요."));

    harness.type(u"termField", QStringLiteral("새 낱말"));
    EXPECT_TRUE(harness.shows(u"trouble"));

    harness.click(u"addButton");
    EXPECT_FALSE(harness.shows(u"trouble"));
    EXPECT_EQ(models.vocabulary->entries().front().term, "새 낱말");
}

TEST_F(VocabularyViewTest, TheRemoveButtonRemovesItsRowAndRestoreBringsItBack) {
    open();
    const auto before = models.vocabulary->entries().size();
    harness.click(u"remove:Claude");
    EXPECT_EQ(models.vocabulary->entries().size(), before - 1);
    EXPECT_FALSE(harness.shows(u"entry:Claude"));

    harness.click(u"restoreButton");
    // The count returns exactly to its old value, so restoring adds the one missing entry and
    // duplicates none of those still present.
    EXPECT_EQ(models.vocabulary->entries().size(), before);
    EXPECT_TRUE(harness.shows(u"entry:Claude"));
}

} // namespace
} // namespace wordlark
