/*
 * Checks that the onboarding window opens at a fixed size, restarts its walk on each show and has
 * one close rule, whether the user closes it or the walk finishes. The fixture joins the
 * controller to the fake models: opening starts the permission watch, and finishing the walk calls
 * `close()`. Closing stores the finish before it runs the close callback, and the fixture notes
 * that order as it happens.
 */
#include "shell/onboarding_window.h"
#include "views/model_set.h"

#include <QQuickItem>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

// The controller over the application's models; the models start with everything granted.
class OnboardingWindowTest : public testing::Test {
protected:
    OnboardingWindowTest() {
        models.onboarding->onFinish = [this] {
            controller.close();
        };
    }

    // A key that was never stored gives an invalid QVariant, which reads as false.
    bool finishedStored() const {
        return models.settings.values.value(QStringLiteral("onboardingFinished")).toBool();
    }

    // Declared before the controller, which holds on to these models and is therefore destroyed
    // first.
    fakes::ModelSet models;
    int opens = 0;
    int closes = 0;
    // Whether "onboardingFinished" was already stored when onClose ran.
    bool storedBeforeClose = false;
    OnboardingWindow controller{*models.onboarding, *models.recording, models.settings,
                                [this] {
                                    ++opens;
                                    // Watching reads the current permissions, and the walk picks
                                    // its first step from them, so this has to run before the walk
                                    // begins.
                                    models.setup->startWatching();
                                },
                                [this] {
                                    ++closes;
                                    // Noted inside the callback, because after the close the
                                    // stored value alone would not show which came first.
                                    storedBeforeClose = finishedStored();
                                }};
};

TEST_F(OnboardingWindowTest, TheFirstShowMakesAFixedWindowCentredOnTheScreen) {
    EXPECT_EQ(controller.window(), nullptr);
    controller.show();
    QQuickView* window = controller.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->status(), QQuickView::Ready);
    EXPECT_EQ(window->title(), QStringLiteral("Wordlark 시작하기"));
    EXPECT_EQ(window->size(), QSize(560, 640));
    EXPECT_EQ(window->minimumSize(), QSize(560, 640));
    EXPECT_EQ(window->maximumSize(), QSize(560, 640));
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->flags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window->flags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(opens, 1);

    const QRect available = window->screen()->availableGeometry();
    const QRect placed = window->geometry();
    // One pixel of slack covers the rounding of a centre when the sizes differ by an odd number.
    EXPECT_LE(std::abs(placed.center().x() - available.center().x()), 1);
    if (available.height() >= placed.height()) {
        EXPECT_LE(std::abs(placed.center().y() - available.center().y()), 1);
    } else {
        EXPECT_EQ(placed.top(), available.top()) << "a screen too short keeps the top in view";
    }

    QQuickItem* root = window->rootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->size(), QSizeF(560, 640));
}

TEST_F(OnboardingWindowTest, EveryShowReadsThePermissionsBeforeTheWalkRestarts) {
    // Set behind the models' back before the show: only a fresh read during opening can find that
    // the fn key is taken.
    models.fnUsage.stored = std::int64_t{1};
    controller.show();
    EXPECT_EQ(models.onboarding->step(), OnboardingStep::fnKey)
        << "onOpen read the busy fn key before begin()";
}

TEST_F(OnboardingWindowTest, ClosingStoresTheFinishThenRunsOnCloseAndKeepsTheWindow) {
    controller.show();
    QQuickView* window = controller.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    window->close();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(storedBeforeClose);
    EXPECT_TRUE(finishedStored());
    EXPECT_EQ(controller.window(), window);
}

TEST_F(OnboardingWindowTest, ReopeningRestartsTheWalkInTheSameWindow) {
    controller.show();
    QQuickView* window = controller.window();
    models.onboarding->setSummaryMethod(SummaryMethod::off);
    models.onboarding->goNext();
    // With everything granted, one step forward from the summary choice lands here, so the walk
    // has really moved before the window closes.
    ASSERT_EQ(models.onboarding->step(), OnboardingStep::autoPaste);
    window->close();

    controller.show();
    EXPECT_EQ(controller.window(), window);
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(models.onboarding->step(), OnboardingStep::summaryMethod);
    // The choice made before closing is dropped as well, not just the position in the walk.
    EXPECT_FALSE(models.onboarding->summaryMethod());
}

TEST_F(OnboardingWindowTest, FinishingClosesTheWindowThroughTheSameCloseRule) {
    controller.show();
    models.onboarding->go(OnboardingStep::tryIt);
    // Going on from `tryIt` finishes the walk: `onFinish` calls `controller.close()`, which stores
    // the finish and runs `onClose` once.
    models.onboarding->goNext();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(finishedStored());
}

TEST_F(OnboardingWindowTest, ClosingBeforeAnyShowDoesNothing) {
    // With no window made yet there is nothing to close, so the finish must not be stored either.
    controller.close();
    EXPECT_EQ(controller.window(), nullptr);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(finishedStored());
}

} // namespace
} // namespace wordlark
