/*
 * Tests how a result card appears on the island and goes away again, by countdown, by hovering or
 * by dismissal. Setting a result and scheduling its dismissal are separate calls, and a card
 * without a scheduled countdown stays. The fixture records what onChange is told and hands the
 * model a fake timer, so one timer's start count and active state show what the countdown did. A
 * last test uses a real Qt timer.
 */
#include "app/island/island_model.h"
#include "support/fake_timers.h"

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

// Two calls with the same text give equal contents, which the test of repeated assignments relies
// on.
ResultContent card(std::string text = "회의 자료 정리") {
    return ResultContent::delivered(std::move(text), ResultDelivery::copied, std::nullopt);
}

// The dismissal countdown runs on a fake timer: the test lets the delay pass when it says so.
class IslandModelTest : public ::testing::Test {
protected:
    IslandModelTest() {
        model.onChange = [this](bool present) {
            changes.push_back(present);
        };
    }

    // The model makes one timer when it is built and reuses it, so the first one made is always
    // the countdown; at throws if there is none.
    fakes::FakeTimer& dismissal() { return *timers.made.at(0); }

    // Declared before the model, which takes its timer from here while being constructed, and so
    // destroyed after it.
    fakes::FakeTimers timers;
    IslandModel model{IslandModel::standardDismissDelay, nullptr, timers.maker()};
    std::vector<bool> changes;
};

TEST_F(IslandModelTest, TheCountdownIsASingleShotOfTheDismissDelay) {
    ASSERT_EQ(timers.made.size(), 1u);
    EXPECT_EQ(dismissal().interval, 8000ms);
    EXPECT_TRUE(dismissal().singleShot);
    EXPECT_FALSE(dismissal().isActive());
}

TEST_F(IslandModelTest, EveryAssignmentTellsOnChangeButObserversHearOnlyChanges) {
    QSignalSpy resultChanges(&model, &IslandModel::resultChanged);

    model.setResult(card());
    model.setResult(card());
    model.setResult(ResultContent::notice("아무 말도 듣지 못했어요"));
    model.setResult(std::nullopt);

    // Four assignments reach onChange, but the second card equals the first, so the signal fires
    // only three times.
    EXPECT_EQ(changes, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(resultChanges.count(), 3);
    EXPECT_FALSE(model.result());
}

TEST_F(IslandModelTest, ScheduledDismissalClearsTheCardAfterTheDelay) {
    model.setResult(card());
    model.scheduleDismissal();
    EXPECT_TRUE(dismissal().isActive());
    EXPECT_TRUE(model.hasResult());

    dismissal().elapse();
    EXPECT_FALSE(model.hasResult());
    EXPECT_EQ(changes.back(), false);
}

TEST_F(IslandModelTest, SchedulingAgainRestartsTheDelay) {
    model.setResult(card());
    model.scheduleDismissal();
    // Replacing the card does not restart the countdown by itself; the second schedule call does.
    model.setResult(ResultContent::notice("받아쓰지 못했어요"));
    model.scheduleDismissal();
    EXPECT_EQ(dismissal().starts, 2);
    EXPECT_TRUE(model.hasResult());

    dismissal().elapse();
    EXPECT_FALSE(model.hasResult());
}

TEST_F(IslandModelTest, HoveringKeepsTheCardAndLeavingStartsAFreshDelay) {
    QSignalSpy hoverChanges(&model, &IslandModel::isHoveringChanged);
    model.setResult(card());
    model.scheduleDismissal();

    model.setHovering(true);
    EXPECT_TRUE(model.isHovering());
    EXPECT_FALSE(dismissal().isActive()) << "a card under the pointer stays";
    // Even if the delay passes now, the hovered card has to stay.
    dismissal().elapse();
    EXPECT_TRUE(model.hasResult());

    model.setHovering(false);
    EXPECT_FALSE(model.isHovering());
    EXPECT_TRUE(dismissal().isActive());
    // Leaving starts the full delay again instead of resuming the rest of the first one.
    EXPECT_EQ(dismissal().starts, 2);
    dismissal().elapse();
    EXPECT_FALSE(model.hasResult());
    EXPECT_EQ(hoverChanges.count(), 2);
}

TEST_F(IslandModelTest, HoveringWithoutACardStartsNoCountdown) {
    model.setHovering(true);
    model.setHovering(false);
    // The card arrives after the pointer has left, so nothing has asked for a countdown yet.
    model.setResult(card());

    EXPECT_FALSE(dismissal().isActive());
    EXPECT_EQ(dismissal().starts, 0);
}

TEST_F(IslandModelTest, DismissClearsTheCardTheHoverAndThePendingCountdown) {
    model.setResult(card());
    model.setHovering(true);
    // Leaving the card is what starts the countdown here; the test never schedules one itself.
    model.setHovering(false);
    EXPECT_TRUE(dismissal().isActive());

    model.dismiss();
    EXPECT_FALSE(model.hasResult());
    EXPECT_FALSE(model.isHovering());
    EXPECT_FALSE(model.isDismissalScheduled());
    EXPECT_EQ(changes.back(), false);
    EXPECT_FALSE(dismissal().isActive());

    // A new card shown without a countdown of its own must not be cleared by the old one.
    model.setResult(card("새 글"));
    dismissal().elapse();
    EXPECT_TRUE(model.hasResult());
}

// The program's own timer, once, against the clock: the card goes by itself.
TEST(IslandModelOnQtTimer, TheCardGoesAfterTheDelay) {
    IslandModel model(50ms);
    model.setResult(card());
    model.scheduleDismissal();
    // Waits up to five seconds for a delay of 50 ms, so a slow machine does not fail the test; the
    // wait ends as soon as the card is gone.
    EXPECT_TRUE(QTest::qWaitFor([&model] { return !model.hasResult(); }, 5000));
}

} // namespace
} // namespace wordlark
