/*
 * Loads the island's view over a ModelSet and checks what it shows while a dictation runs, while a
 * result card waits, and under a notch. Tests call open() first, then drive the models with key
 * presses, levels or cards, and read the outcome from the host's stage and from items found by
 * name. The stage is read straight after a press, while sizes, fades and the spinner are animated
 * and are polled with a time limit. A transcription stays in its finishing stage only if the hold
 * is set before the press that ends the recording.
 */
#include "app/island/island_screen.h"
#include "views/model_set.h"
#include "views/view_harness.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

// Milliseconds, as an upper bound: qWaitFor returns as soon as its condition holds, so a passing
// check rarely takes this long.
constexpr int settleLimit = 5000;

class IslandViewTest : public testing::Test {
protected:
    // Entries in `extra` are merged over the two models, so a test can add properties such as the
    // notch's size. The ASSERT macros return from the function they stand in, which is why this
    // returns void.
    void open(QVariantMap extra = {}) {
        QVariantMap properties{{"recording", QVariant::fromValue(models.recording.get())},
                               {"model", QVariant::fromValue(models.island.get())}};
        properties.insert(extra);
        ASSERT_NE(harness.load(u"IslandView", properties, {520, 360}), nullptr);
        host = qobject_cast<IslandScreen*>(harness.find(u"host"));
        ASSERT_NE(host, nullptr);
    }

    // Waits for the island's spring to come to rest at `size`.
    bool settlesAt(QSizeF size) {
        QQuickItem* island = harness.item(u"island");
        return QTest::qWaitFor([&] { return island->size() == size; }, settleLimit);
    }

    // All three values must match in the same poll; one that is right only while another is still
    // moving does not count.
    bool shapeSettlesAt(qreal ear, qreal radius, qreal topRadius) {
        QObject* shape = harness.find(u"shape");
        return QTest::qWaitFor(
            [&] {
                return shape->property("ear").toReal() == ear &&
                       shape->property("radius").toReal() == radius &&
                       shape->property("topRadius").toReal() == topRadius;
            },
            settleLimit);
    }

    // An item without an accessible interface gives an empty name, so a comparison with the
    // expected name fails instead of crashing.
    QString accessibleName(QStringView objectName) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(harness.item(objectName));
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }

    // Puts the card straight into the model, with no dictation behind it, and replaces a card that
    // is already there.
    void showCard(ResultContent content) {
        models.island->setResult(std::move(content));
        harness.settle();
    }

    // Declared before the harness, so it is destroyed after it: the loaded view holds plain
    // pointers to these models.
    fakes::ModelSet models;
    fakes::ViewHarness harness;
    // Found in the loaded view, not owned here; null until open() has succeeded.
    IslandScreen* host = nullptr;
};

// The same key starts and ends a recording: the first press leads to recording, the second to
// finishing, and the released transcription back to hidden.
TEST_F(IslandViewTest, FollowsTheDictationFromHiddenToRecordingToFinishingAndBack) {
    open();
    EXPECT_EQ(host->stage(), IslandStage::hidden);
    EXPECT_FALSE(harness.shows(u"island"));

    models.pressFn();
    ASSERT_EQ(host->stage(), IslandStage::recording);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"recordingBar"); }, settleLimit));
    EXPECT_EQ(harness.text(u"elapsed"), QStringLiteral("0:00"));
    EXPECT_EQ(accessibleName(u"recordingBar"), QStringLiteral("듣는 중 0:00"));
    EXPECT_TRUE(settlesAt({100, 30}));
    EXPECT_TRUE(shapeSettlesAt(0, 15, 15));

    // Without the hold the transcription could complete while the press handles its events, and
    // the finishing stage would be gone before the checks.
    models.holdTranscription = true;
    models.pressFn();
    ASSERT_EQ(host->stage(), IslandStage::finishing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !harness.shows(u"recordingBar"); }, settleLimit));
    EXPECT_TRUE(harness.shows(u"finishingBar"));
    EXPECT_EQ(accessibleName(u"finishingBar"), QStringLiteral("다듬는 중"));

    models.releaseTranscription();
    harness.settle();
    EXPECT_EQ(host->stage(), IslandStage::hidden);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !harness.shows(u"island"); }, settleLimit));
}

// The dictation does not clear the card. The stage only gives way to recording and finishing, then
// falls back to result because the model still has its content.
TEST_F(IslandViewTest, ARunningDictationWinsOverAWaitingCard) {
    open();
    showCard(ResultContent::notice("말소리가 들리지 않았어요. 다시 말해 주세요"));
    EXPECT_EQ(host->stage(), IslandStage::result);

    models.pressFn();
    EXPECT_EQ(host->stage(), IslandStage::recording);
    models.holdTranscription = true;
    models.pressFn();
    EXPECT_EQ(host->stage(), IslandStage::finishing);
    models.releaseTranscription();
    harness.settle();
    EXPECT_EQ(host->stage(), IslandStage::result) << "the card is still waiting";
}

// The heights fit 3 + 13 × level: 0.5 gives 9.5 and 1.0 gives 16. The three levels end up in the
// capsules 6 to 8, so level0 has had none and keeps the height of silence.
TEST_F(IslandViewTest, TheWaveFollowsTheLevels) {
    open();
    models.pressFn();
    for (const float level : {0.0f, 0.5f, 1.0f}) {
        models.recorder.onLevel(level);
    }
    harness.settle();
    // Nine capsules, the newest last: 3 high at silence, 16 at full scale.
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.item(u"level8")->height() == 16; }, settleLimit));
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.item(u"level7")->height() == 9.5; }, settleLimit));
    EXPECT_EQ(harness.item(u"level0")->height(), 3);
}

// The animation is checked before, during and after finishing, because an item that has faded out
// could go on animating unseen.
TEST_F(IslandViewTest, TheSpinnerTurnsOnlyWhileFinishing) {
    open();
    QObject* turn = harness.find(u"spinnerTurn");
    EXPECT_FALSE(turn->property("running").toBool());

    models.pressFn();
    harness.settle();
    EXPECT_FALSE(turn->property("running").toBool());

    models.holdTranscription = true;
    models.pressFn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return turn->property("running").toBool(); }, settleLimit));

    models.releaseTranscription();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !turn->property("running").toBool(); }, settleLimit))
        << "the faded-out spinner must stop turning";
}

// Three cards follow each other in the same view, so each one also has to clear what the one
// before it left: the check mark and note go first, then the caption as well.
TEST_F(IslandViewTest, ACardShowsItsTextCaptionCheckMarkAndNote) {
    open();
    showCard(
        ResultContent::delivered("회의는 3시예요.", ResultDelivery::pastedAndSent, "Sonnet 5.5 · 1.2초"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"resultCard"); }, settleLimit));
    EXPECT_EQ(harness.text(u"resultText"), QStringLiteral("회의는 3시예요."));
    EXPECT_EQ(harness.text(u"caption"), QStringLiteral("써 넣고 보냄"));
    // The view puts the leading dot in front of the note; the model's text has none there.
    EXPECT_EQ(harness.text(u"note"), QStringLiteral("· Sonnet 5.5 · 1.2초"));
    EXPECT_TRUE(harness.shows(u"checkMark"));
    EXPECT_TRUE(harness.shows(u"note"));
    EXPECT_EQ(accessibleName(u"closeButton"), QStringLiteral("닫기"));
    EXPECT_TRUE(shapeSettlesAt(0, 30, 24));
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.item(u"island")->width() == 420; }, settleLimit));

    showCard(ResultContent::delivered("회의는 세 시", ResultDelivery::notCopied, std::nullopt));
    EXPECT_FALSE(harness.shows(u"checkMark"));
    EXPECT_TRUE(harness.shows(u"caption"));
    EXPECT_EQ(harness.text(u"caption"), QStringLiteral("복사 안 됨 · 메뉴에서 복사"));
    EXPECT_FALSE(harness.shows(u"note"));

    showCard(ResultContent::notice("받아 적지 못했어요. 다시 말해 주세요"));
    EXPECT_EQ(harness.text(u"resultText"), QStringLiteral("받아 적지 못했어요. 다시 말해 주세요"));
    EXPECT_FALSE(harness.shows(u"checkMark"));
    EXPECT_FALSE(harness.shows(u"caption"));
    EXPECT_FALSE(harness.shows(u"note"));
    EXPECT_TRUE(harness.shows(u"closeButton"));
}

// Twelve lines go in and nine are laid out. trimmed() removes the last newline, so the text has
// exactly twelve lines.
TEST_F(IslandViewTest, ALongTextIsCutAfterNineLines) {
    open();
    QString text;
    for (int line = 1; line <= 12; ++line) {
        text += QStringLiteral("%1번째 줄입니다\n").arg(line);
    }
    showCard(ResultContent::delivered(text.trimmed().toStdString(), ResultDelivery::copied, std::nullopt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"resultCard"); }, settleLimit));
    QQuickItem* shown = harness.item(u"resultText");
    EXPECT_EQ(shown->property("lineCount").toInt(), 9);
    EXPECT_TRUE(shown->property("truncated").toBool());

    // The same text item is reused, so a short card must bring the line count down to 1 and end
    // the truncation.
    showCard(ResultContent::delivered("한 줄", ResultDelivery::copied, std::nullopt));
    EXPECT_EQ(shown->property("lineCount").toInt(), 1);
    EXPECT_FALSE(shown->property("truncated").toBool());
}

// A text item keeps its source string even when it renders it as markup, so the format is checked
// along with the text.
TEST_F(IslandViewTest, TheTextIsShownAsWrittenNotAsMarkup) {
    open();
    showCard(ResultContent::delivered("<b>굵게</b> &amp; 그대로", ResultDelivery::copied, std::nullopt));
    EXPECT_EQ(harness.item(u"resultText")->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(harness.text(u"resultText"), QStringLiteral("<b>굵게</b> &amp; 그대로"));
}

TEST_F(IslandViewTest, TheCloseButtonEmptiesTheIsland) {
    open();
    showCard(ResultContent::delivered("회의는 3시예요.", ResultDelivery::copied, std::nullopt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.shows(u"closeButton"); }, settleLimit));
    harness.click(u"closeButton");
    EXPECT_FALSE(models.island->hasResult());
    EXPECT_EQ(host->stage(), IslandStage::hidden);
}

// The countdown is started by hand here. Entering the card cancels it, leaving schedules it again,
// and the card itself survives both.
TEST_F(IslandViewTest, HoveringTheCardHoldsItAndLeavingRestartsTheCountdown) {
    open();
    showCard(ResultContent::delivered("회의는 3시예요.", ResultDelivery::copied, std::nullopt));
    models.island->scheduleDismissal();
    // The pointer is moved only after the card has its final size, or the point aimed at could
    // still lie outside it.
    ASSERT_TRUE(settlesAt({420, harness.item(u"resultCard")->implicitHeight()}));

    QQuickItem* island = harness.item(u"island");
    QTest::mouseMove(&harness.window(), island->mapToScene(QPointF(200, 20)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return models.island->isHovering(); }, settleLimit));
    EXPECT_FALSE(models.island->isDismissalScheduled());

    // A card 420 wide, centred in the 520 of the window, begins at 50, so an x of 10 is clear of
    // it.
    QTest::mouseMove(&harness.window(), QPoint(10, 340));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !models.island->isHovering(); }, settleLimit));
    EXPECT_TRUE(models.island->isDismissalScheduled());
    EXPECT_TRUE(models.island->hasResult());
}

// The bar is 185 + 100 = 285 wide and takes the notch's height of 32 in place of its usual 30. The
// top radius stays 0 here, also for the card.
TEST_F(IslandViewTest, UnderANotchTheBarIsAsHighAsItWithEarsAndHundredWider) {
    open({{"notchWidth", 185}, {"notchHeight", 32}});
    EXPECT_TRUE(shapeSettlesAt(7, 12, 0));
    models.pressFn();
    EXPECT_TRUE(settlesAt({285, 32}));
    EXPECT_TRUE(shapeSettlesAt(7, 12, 0));
    // The time sits right of the notch, the wave left of it.
    EXPECT_GT(harness.item(u"elapsed")->mapToScene({0, 0}).x(), 260 + 185 / 2 - 1);
    // 185 / 2 is an integer division and gives 92, so the wave must start left of 168. The check
    // on the time subtracts 1 to allow for the lost half: it must start right of 351.
    EXPECT_LT(harness.item(u"wave")->mapToScene({0, 0}).x(), 260 - 185 / 2);

    models.holdTranscription = true;
    models.pressFn();
    // Set while the transcription is held, so the card waits behind the finishing stage and
    // appears once the dictation has ended.
    models.island->setResult(ResultContent::notice("받아 적지 못했어요. 다시 말해 주세요"));
    models.releaseTranscription();
    harness.settle();
    EXPECT_TRUE(shapeSettlesAt(9, 30, 0));
    EXPECT_EQ(host->topInset(), 26);
}

} // namespace
} // namespace wordlark
