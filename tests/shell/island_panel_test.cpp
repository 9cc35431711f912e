/*
 * Checks the island's panel against fake screens: when its window exists, where it stands, which
 * input it takes and which part of it is drawn. The fixture holds one panel over a set of models,
 * the screens and a QML engine; a test changes a model or the screens and then reads the window.
 * The window's presence at the start, its place and its input flag follow a change at once. The
 * fade, the growth and the mask follow the animation, so they are awaited.
 */
#include "shell/island_panel.h"
#include "support/fake_screens.h"
#include "views/island_motion.h"
#include "views/model_set.h"
#include "views/views.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

// The first rectangle is the whole screen and the second the part free of bars: `laptop` loses 27
// at its top, `monitor` 40 at its bottom. `laptop` is the primary one. `monitor` starts at -200,
// so that negative coordinates are tried too.
const ScreenArea laptop{{0, 0, 1920, 1080}, {0, 27, 1920, 1053}, {}, true};
const ScreenArea monitor{{1920, -200, 2560, 1440}, {1920, -200, 2560, 1400}, {}, false};

class IslandPanelTest : public testing::Test {
protected:
    // The members are made before this body runs, so the panel already holds the engine when it is
    // prepared. That is early enough, because the view is made only once there is something to
    // show.
    IslandPanelTest() { Views::prepare(engine); }

    ResultContent card() {
        return ResultContent::delivered("회의는 3시예요.", ResultDelivery::copied, std::nullopt);
    }
    // Needs a window, so something has to be showing before it is called.
    bool passesInputThrough() { return panel.window()->flags().testFlag(Qt::WindowTransparentForInput); }

    // Searches depth first through the visual children, which can differ from the QObject children
    // that findChild goes through. Gives null when no item has the name.
    static QQuickItem* findIn(QQuickItem* item, QStringView objectName) {
        if (item->objectName() == objectName) {
            return item;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = findIn(child, objectName)) {
                return found;
            }
        }
        return nullptr;
    }

    fakes::ModelSet models;
    fakes::FakeScreens screens;
    QQmlEngine engine;
    // Declared last and so destroyed first, before the models, screens and engine it refers to.
    IslandPanel panel{*models.recording, *models.island, screens, engine};
};

TEST_F(IslandPanelTest, AShownIslandGetsATransparentFramelessPanelThatNeverTakesTheFocus) {
    panel.show();
    EXPECT_EQ(panel.window(), nullptr) << "nothing to show, no window";

    models.pressFn();
    QQuickWindow* window = panel.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const Qt::WindowFlags flags = window->flags();
    // Window types share bits with one another, so the type is compared under its mask; testing
    // the single flag would also accept others.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    for (const Qt::WindowType flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                                      Qt::WindowDoesNotAcceptFocus, Qt::WindowTransparentForInput}) {
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    }
    EXPECT_EQ(window->size(), QSize(520, 360));
    EXPECT_EQ(window->color(), QColor(Qt::transparent));
    // Without an alpha channel the transparent colour could not let the desktop show through.
    EXPECT_GE(window->requestedFormat().alphaBufferSize(), 8);

    ASSERT_NE(panel.view(), nullptr);
    EXPECT_EQ(panel.view()->property("model").value<IslandModel*>(), models.island.get());
    EXPECT_EQ(panel.view()->size(), QSizeF(520, 360));

    // A QPointer turns null when its object is deleted, so a view made anew could not pass for the
    // old one.
    const QPointer<QQuickItem> view = panel.view();
    panel.show();
    EXPECT_EQ(panel.window(), window);
    EXPECT_EQ(panel.view(), view.data()) << "on the same screen the view stays, and moves between stages";
}

TEST_F(IslandPanelTest, TheWindowGoesOnceTheIslandHasFadedOutAndComesBackForTheNext) {
    struct Case {
        const char* name;
        std::function<void()> show;
        std::function<void()> hide;
    };
    const Case cases[] = {
        {"a recording", [&] { models.pressFn(); },
         [&] {
             models.pressFn();
         }},
        {"a card", [&] { models.island->setResult(card()); },
         [&] {
             models.island->dismiss();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(panel.window(), nullptr);
        c.show();
        ASSERT_NE(panel.window(), nullptr);
        const QPointer<QQuickWindow> window = panel.window();
        const QPointer<QQuickItem> view = panel.view();
        EXPECT_TRUE(window->isVisible());

        c.hide();
        // Clears whatever the end of the recording leaves. For the card it is a second dismissal,
        // which must not disturb the fade that is under way.
        models.island->dismiss();
        // Half the duration falls inside the fade, when the window still has to be there.
        QTest::qWait(IslandMotion::stageDuration() / 2);
        EXPECT_EQ(panel.window(), window.data()) << "still fading out";
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.window() == nullptr; }, 5000));
        EXPECT_TRUE(window.isNull()) << "the window and its graphics are let go of";
        EXPECT_TRUE(view.isNull());
    }

    // Something to show again during the fade keeps the window.
    models.island->setResult(card());
    const QPointer<QQuickWindow> window = panel.window();
    models.island->dismiss();
    QTest::qWait(IslandMotion::stageDuration() / 2);
    models.island->setResult(card());
    // Longer than a whole fade, so a removal left over from the dismissal above would have
    // happened by now.
    QTest::qWait(IslandMotion::stageDuration() + 300);
    EXPECT_EQ(panel.window(), window.data());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(IslandPanelTest, ANewWindowGrowsTheIslandFromTheHiddenStage) {
    models.pressFn();
    QQuickItem* island = findIn(panel.view(), u"island");
    ASSERT_NE(island, nullptr);
    // Read before the event loop turns, so this is the very first state of the view and no step of
    // the animation.
    EXPECT_EQ(island->opacity(), 0) << "drawn first as hidden";
    EXPECT_TRUE(QTest::qWaitFor([&] { return island->opacity() == 1 && island->width() == 100; }, 5000));
}

TEST_F(IslandPanelTest, ThePanelGoesToTheScreenUnderThePointerElseThePrimary) {
    screens.areas = {laptop, monitor};
    models.island->setResult(card());
    struct Case {
        const char* name;
        QPoint pointer;
        QRect expected;
    };
    // The panel is centred, 6 below the top of the part free of bars. On the monitor that is 1920
    // + 1280 - 260 = 2940 across and -200 + 6 = -194 down, on the laptop 700 and 33. The last
    // pointer lies on neither screen, so the primary one is used.
    const Case cases[] = {
        {"on the monitor", {2500, 300}, {1920 + 1280 - 260, -200 + 6, 520, 360}},
        {"on the laptop", {10, 1000}, {960 - 260, 27 + 6, 520, 360}},
        {"off every screen", {-100, 5000}, {960 - 260, 27 + 6, 520, 360}},
    };
    for (const Case& c : cases) {
        screens.pointerAt = c.pointer;
        panel.show();
        EXPECT_EQ(panel.window()->geometry(), c.expected) << c.name;
    }
}

TEST_F(IslandPanelTest, AChangeOfScreensPlacesItAgainWithANewView) {
    screens.areas = {laptop};
    models.island->setResult(card());
    const QPointer<QQuickItem> first = panel.view();

    screens.areas = {laptop, monitor};
    screens.pointerAt = {3000, 0};
    screens.change();
    EXPECT_EQ(panel.window()->geometry(), QRect(2940, -194, 520, 360));
    EXPECT_NE(panel.view(), first.data());
    // The old view is deleted through a posted event, which this delivers at once without waiting
    // for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the earlier view is gone";
}

TEST_F(IslandPanelTest, ACardUnderThePointerStillGoesAfterAChangeOfScreens) {
    screens.areas = {laptop};
    models.island->setResult(card());
    models.island->scheduleDismissal();
    // The pointer rests on the card.
    models.island->setHovering(true);
    ASSERT_FALSE(models.island->isDismissalScheduled());

    screens.areas = {laptop, monitor};
    screens.pointerAt = {3000, 0};
    // The old view goes without ever telling that the pointer left. If hovering stayed set, the
    // card would have nothing to end it, so the change has to clear it and schedule the dismissal
    // again.
    screens.change();
    EXPECT_FALSE(models.island->isHovering()) << "the new view has not seen the pointer";
    EXPECT_TRUE(models.island->isDismissalScheduled());
}

TEST_F(IslandPanelTest, WithoutAScreenNothingShows) {
    screens.areas = {};
    models.island->setResult(card());
    EXPECT_EQ(panel.window(), nullptr);

    // The card is still in the model, so a screen that turns up later is enough to show it.
    screens.areas = {laptop};
    screens.change();
    ASSERT_NE(panel.window(), nullptr);
    EXPECT_TRUE(panel.window()->isVisible());
}

TEST_F(IslandPanelTest, InputPassesThroughExactlyWhileNoCardShows) {
    models.pressFn();
    EXPECT_TRUE(passesInputThrough());

    models.island->setResult(card());
    EXPECT_FALSE(passesInputThrough());
    models.island->setResult(ResultContent::notice("받아 적지 못했어요. 다시 말해 주세요"));
    EXPECT_FALSE(passesInputThrough());

    // The input passes through from the moment of the dismissal, although the window is still
    // there for the fade.
    models.island->dismiss();
    EXPECT_TRUE(passesInputThrough());

    models.island->setResult(card());
    // A card can also end by an empty result instead of a dismissal, and the input has to be let
    // through just the same.
    models.island->setResult(std::nullopt);
    EXPECT_TRUE(passesInputThrough());
}

TEST_F(IslandPanelTest, OnlyTheIslandTakesThePointerAndIsDrawn) {
    models.island->setResult(card());
    // The card, 420 wide and centred, with room for the outline's ears on both sides.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.window()->mask().boundingRect().width() == 440; }, 5000));
    const QRegion mask = panel.window()->mask();
    // 420 and 10 for each ear make 440, which centred in a window 520 wide starts at (520 - 440) /
    // 2 = 40.
    EXPECT_EQ(mask.boundingRect().left(), 40);
    EXPECT_EQ(mask.boundingRect().top(), 0);
    EXPECT_TRUE(mask.contains(QPoint(260, 20)));
    EXPECT_FALSE(mask.contains(QPoint(260, 350))) << "below the card";
    EXPECT_FALSE(mask.contains(QPoint(20, 20))) << "beside the card";

    // The press replaces the card with the bar, and the mask has to shrink with it: 100 and twice
    // 10 make 120.
    models.pressFn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.window()->mask().boundingRect().width() == 120; }, 5000))
        << "the recording bar, 100 wide";
}

TEST_F(IslandPanelTest, ACardShownBeforeTheFirstShowTakesInputFromTheStart) {
    models.island->setResult(card());
    panel.show();
    EXPECT_FALSE(passesInputThrough());
}

} // namespace
} // namespace wordlark
