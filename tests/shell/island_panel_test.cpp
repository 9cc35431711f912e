#include "shell/island_panel.h"
#include "support/fake_screens.h"
#include "views/model_set.h"
#include "views/views.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

const ScreenArea laptop{{0, 0, 1920, 1080}, {0, 27, 1920, 1053}, {}, true};
const ScreenArea monitor{{1920, -200, 2560, 1440}, {1920, -200, 2560, 1400}, {}, false};

class IslandPanelTest : public testing::Test {
protected:
    IslandPanelTest() { Views::prepare(engine); }

    ResultContent card() {
        return ResultContent::delivered("회의는 3시예요.", ResultDelivery::copied, std::nullopt);
    }
    bool passesInputThrough() { return panel.window()->flags().testFlag(Qt::WindowTransparentForInput); }

    fakes::ModelSet models;
    fakes::FakeScreens screens;
    QQmlEngine engine;
    IslandPanel panel{*models.recording, *models.island, screens, engine};
};

TEST_F(IslandPanelTest, TheFirstShowMakesATransparentFramelessPanelThatNeverTakesTheFocus) {
    EXPECT_EQ(panel.window(), nullptr);
    panel.show();
    QQuickWindow* window = panel.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const Qt::WindowFlags flags = window->flags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    for (const Qt::WindowType flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                                      Qt::WindowDoesNotAcceptFocus, Qt::WindowTransparentForInput}) {
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    }
    EXPECT_EQ(window->size(), QSize(520, 360));
    EXPECT_EQ(window->color(), QColor(Qt::transparent));
    EXPECT_GE(window->requestedFormat().alphaBufferSize(), 8);

    ASSERT_NE(panel.view(), nullptr);
    EXPECT_EQ(panel.view()->property("model").value<IslandModel*>(), models.island.get());
    EXPECT_EQ(panel.view()->size(), QSizeF(520, 360));

    panel.show();
    EXPECT_EQ(panel.window(), window) << "the panel is made once";
}

TEST_F(IslandPanelTest, ThePanelGoesToTheScreenUnderThePointerElseThePrimary) {
    screens.areas = {laptop, monitor};
    struct Case {
        const char* name;
        QPoint pointer;
        QRect expected;
    };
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
    panel.show();
    const QPointer<QQuickItem> first = panel.view();

    screens.areas = {laptop, monitor};
    screens.pointerAt = {3000, 0};
    screens.change();
    EXPECT_EQ(panel.window()->geometry(), QRect(2940, -194, 520, 360));
    EXPECT_NE(panel.view(), first.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the earlier view is gone";
}

TEST_F(IslandPanelTest, WithoutAScreenNothingShows) {
    screens.areas = {};
    panel.show();
    ASSERT_NE(panel.window(), nullptr);
    EXPECT_FALSE(panel.window()->isVisible());

    screens.areas = {laptop};
    screens.change();
    EXPECT_TRUE(panel.window()->isVisible());
}

TEST_F(IslandPanelTest, InputPassesThroughExactlyWhileNoCardShows) {
    panel.show();
    EXPECT_TRUE(passesInputThrough());

    models.island->setResult(card());
    EXPECT_FALSE(passesInputThrough());
    models.island->setResult(ResultContent::notice("받아 적지 못했어요. 다시 말해 주세요"));
    EXPECT_FALSE(passesInputThrough());

    models.island->dismiss();
    EXPECT_TRUE(passesInputThrough());

    models.island->setResult(card());
    models.island->setResult(std::nullopt);
    EXPECT_TRUE(passesInputThrough());
}

TEST_F(IslandPanelTest, OnlyTheIslandTakesThePointerAndIsDrawn) {
    panel.show();
    models.island->setResult(card());
    // The card, 420 wide and centred, with room for the outline's ears on both sides.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.window()->mask().boundingRect().width() == 440; }, 5000));
    const QRegion mask = panel.window()->mask();
    EXPECT_EQ(mask.boundingRect().left(), 40);
    EXPECT_EQ(mask.boundingRect().top(), 0);
    EXPECT_TRUE(mask.contains(QPoint(260, 20)));
    EXPECT_FALSE(mask.contains(QPoint(260, 350))) << "below the card";
    EXPECT_FALSE(mask.contains(QPoint(20, 20))) << "beside the card";

    models.island->dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.window()->mask().boundingRect().width() <= 80; }, 5000))
        << "the hidden island, 60 wide and shrunk a little";
}

TEST_F(IslandPanelTest, ACardShownBeforeTheFirstShowTakesInputFromTheStart) {
    models.island->setResult(card());
    panel.show();
    EXPECT_FALSE(passesInputThrough());
}

} // namespace
} // namespace wordlark
