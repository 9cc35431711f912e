#include "app/island_model.h"

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

// Long enough that a loaded machine does not reach it between two steps of a test, short enough to wait out.
constexpr auto delay = 300ms;
// Waiting this long after a countdown started must still find the card.
constexpr int withinDelay = 150;
// Waiting for a card to go gives the timer plenty of slack.
constexpr int generousWait = 5000;

ResultContent card(std::string text = "회의 자료 정리") {
    return ResultContent::delivered(std::move(text), ResultDelivery::copied, std::nullopt);
}

class IslandModelTest : public ::testing::Test {
protected:
    IslandModelTest() {
        model.onChange = [this](bool present) {
            changes.push_back(present);
        };
    }

    bool clearedInTime() {
        return QTest::qWaitFor([this] { return !model.hasResult(); }, generousWait);
    }

    IslandModel model{delay};
    std::vector<bool> changes;
};

TEST_F(IslandModelTest, EveryAssignmentTellsOnChangeButObserversHearOnlyChanges) {
    QSignalSpy resultChanges(&model, &IslandModel::resultChanged);

    model.setResult(card());
    model.setResult(card());
    model.setResult(ResultContent::notice("아무 말도 듣지 못했어요"));
    model.setResult(std::nullopt);

    EXPECT_EQ(changes, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(resultChanges.count(), 3);
    EXPECT_FALSE(model.result());
}

TEST_F(IslandModelTest, ScheduledDismissalClearsTheCardAfterTheDelay) {
    model.setResult(card());
    model.scheduleDismissal();

    QTest::qWait(withinDelay);
    EXPECT_TRUE(model.hasResult());
    EXPECT_TRUE(clearedInTime());
    EXPECT_EQ(changes.back(), false);
}

TEST_F(IslandModelTest, SchedulingAgainRestartsTheDelay) {
    model.setResult(card());
    model.scheduleDismissal();
    QTest::qWait(withinDelay);
    model.setResult(ResultContent::notice("받아쓰지 못했어요"));
    model.scheduleDismissal();

    QTest::qWait(withinDelay + 50);
    EXPECT_TRUE(model.hasResult()) << "the first countdown should have been replaced";
    EXPECT_TRUE(clearedInTime());
}

TEST_F(IslandModelTest, HoveringKeepsTheCardAndLeavingStartsAFreshDelay) {
    QSignalSpy hoverChanges(&model, &IslandModel::isHoveringChanged);
    model.setResult(card());
    model.scheduleDismissal();

    model.setHovering(true);
    EXPECT_TRUE(model.isHovering());
    EXPECT_FALSE(model.isDismissalScheduled());
    QTest::qWait(static_cast<int>(delay.count()) * 2);
    EXPECT_TRUE(model.hasResult()) << "a card under the pointer stays";

    model.setHovering(false);
    EXPECT_FALSE(model.isHovering());
    EXPECT_TRUE(model.isDismissalScheduled());
    QTest::qWait(withinDelay);
    EXPECT_TRUE(model.hasResult());
    EXPECT_TRUE(clearedInTime());
    EXPECT_EQ(hoverChanges.count(), 2);
}

TEST_F(IslandModelTest, HoveringWithoutACardStartsNoCountdown) {
    model.setHovering(true);
    model.setHovering(false);
    model.setResult(card());

    QTest::qWait(static_cast<int>(delay.count()) * 2);
    EXPECT_TRUE(model.hasResult());
}

TEST_F(IslandModelTest, DismissClearsTheCardTheHoverAndThePendingCountdown) {
    model.setResult(card());
    model.setHovering(true);
    model.setHovering(false);

    model.dismiss();
    EXPECT_FALSE(model.hasResult());
    EXPECT_FALSE(model.isHovering());
    EXPECT_FALSE(model.isDismissalScheduled());
    EXPECT_EQ(changes.back(), false);

    // A new card shown without a countdown of its own must not be cleared by the old one.
    model.setResult(card("새 글"));
    QTest::qWait(static_cast<int>(delay.count()) * 2);
    EXPECT_TRUE(model.hasResult());
}

} // namespace
} // namespace wordlark
