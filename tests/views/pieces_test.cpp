#include "views/symbol_font.h"
#include "views/symbol_map.h"
#include "views/theme.h"
#include "views/view_harness.h"

#include <QAccessible>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using fakes::ViewHarness;

TEST(SymbolMap, EverySymbolOfTheScreensIsAGlyphOfTheBuiltInFont) {
    QFile file(QStringLiteral(":/wordlark/MaterialIcons-Regular.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QRawFont font(file.readAll(), 24);
    ASSERT_TRUE(font.isValid());
    for (const std::string_view name : SymbolMap::names()) {
        const auto codepoint = SymbolMap::codepoint(name);
        ASSERT_TRUE(codepoint.has_value()) << name;
        EXPECT_TRUE(font.supportsCharacter(static_cast<uint>(*codepoint))) << name;
        EXPECT_EQ(SymbolFont::glyph(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))),
                  QString::fromUcs4(&*codepoint, 1))
            << name;
    }
    EXPECT_FALSE(SymbolMap::codepoint("no.such.symbol").has_value());
    EXPECT_TRUE(SymbolFont::glyph(QStringLiteral("no.such.symbol")).isEmpty());
    EXPECT_FALSE(SymbolFont::family().isEmpty());
}

class ThemeTest : public testing::Test {
protected:
    ~ThemeTest() override { QGuiApplication::setPalette(light); }
    const QPalette light = QGuiApplication::palette();
};

TEST_F(ThemeTest, TheAppearanceFollowsThePaletteLiveAndRecoloursTheOnboardingAccent) {
    Theme theme;
    int changes = 0;
    QObject::connect(&theme, &Theme::appearanceChanged, [&changes] { ++changes; });
    EXPECT_FALSE(theme.dark());
    EXPECT_EQ(theme.accent(), Theme::navy());
    EXPECT_EQ(theme.accentLabel(), QColor(Qt::white));
    const QColor lightGreenText = theme.greenText();

    QGuiApplication::setPalette(fakes::darkPalette());
    EXPECT_TRUE(theme.dark());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(theme.accent(), Theme::orange());
    EXPECT_EQ(theme.accentLabel(), Theme::navy());
    EXPECT_NE(theme.greenText(), lightGreenText);

    QGuiApplication::setPalette(light);
    EXPECT_FALSE(theme.dark());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(theme.accent(), Theme::navy());
}

TEST(Theme, FadedMultipliesTheOpacity) {
    const QColor half = Theme::faded(QColor::fromRgbF(1, 0, 0, 0.5f), 0.2);
    EXPECT_NEAR(half.alphaF(), 0.1, 0.005);
    EXPECT_EQ(half.red(), 255);
}

TEST(OnboardingButton, ADisabledButtonKeepsItsLayoutAndFadesTo35Percent) {
    ViewHarness enabledHarness;
    QQuickItem* enabled = enabledHarness.load(u"OnboardingButton",
                                              {{"text", QStringLiteral("다음")}, {"large", true}}, {120, 40});
    ViewHarness disabledHarness;
    QQuickItem* disabled = disabledHarness.load(
        u"OnboardingButton", {{"text", QStringLiteral("다음")}, {"large", true}, {"enabled", false}},
        {120, 40});
    ASSERT_NE(enabled, nullptr);
    ASSERT_NE(disabled, nullptr);
    EXPECT_DOUBLE_EQ(enabled->opacity(), 1);
    EXPECT_NEAR(disabled->opacity(), 0.35, 1e-9);
    EXPECT_EQ(disabled->implicitWidth(), enabled->implicitWidth());
    EXPECT_EQ(disabled->implicitHeight(), enabled->implicitHeight());

    ViewHarness smallHarness;
    QQuickItem* small = smallHarness.load(u"OnboardingButton", {{"text", QStringLiteral("다음")}}, {120, 40});
    ASSERT_NE(small, nullptr);
    EXPECT_LT(small->implicitWidth(), enabled->implicitWidth());
}

TEST(PageHeader, ALongSubtitleWrapsInsteadOfBeingCut) {
    ViewHarness harness;
    const QString subtitle = QStringLiteral("말할 준비 세 가지가 맞춰져야 말할 수 있어요. ").repeated(4);
    QQuickItem* header =
        harness.load(u"PageHeader", {{"title", QStringLiteral("설정")}, {"subtitle", subtitle}}, {300, 200});
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(harness.text(u"pageTitle"), QStringLiteral("설정"));
    EXPECT_EQ(harness.text(u"pageSubtitle"), subtitle);
    EXPECT_GT(harness.item(u"pageSubtitle")->property("lineCount").toInt(), 1);
    EXPECT_FALSE(harness.item(u"pageSubtitle")->property("truncated").toBool());
}

// The island's elapsed time and the try-it title count up in place: every digit takes the width of the
// widest, though the font's own digits differ in width. Cantarell, GNOME's own font, has such digits.
TEST(TabularText, EveryDigitTakesOneWidthAndTheLineWrapsBetweenWords) {
    QFont font(QStringLiteral("Cantarell"));
    font.setPixelSize(17);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    ASSERT_NE(metrics.horizontalAdvance(QLatin1Char('1')), metrics.horizontalAdvance(QLatin1Char('0')))
        << "the font's own digits are proportional, or this shows nothing (./dev installs fonts-cantarell)";

    const auto widthOf = [&](const QString& text) {
        ViewHarness harness;
        QQuickItem* line = harness.load(u"TabularText", {{"text", text}, {"font", font}}, {400, 100});
        EXPECT_NE(line, nullptr);
        if (line == nullptr) {
            return -1.0;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line);
        EXPECT_EQ(accessible != nullptr ? accessible->text(QAccessible::Name) : QString(), text);
        // Hangul comes from a fallback font with taller lines; digits and words still share a baseline.
        const auto baselineOf = [line](QQuickItem* piece) {
            return piece->mapToItem(line, QPointF(0, piece->baselineOffset())).y();
        };
        for (QQuickItem* piece : line->childItems()) {
            if (!piece->property("text").isValid()) {
                continue;
            }
            EXPECT_NEAR(baselineOf(piece), baselineOf(line->childItems().front()), 0.5)
                << text.toStdString() << ": " << piece->property("text").toString().toStdString();
        }
        return line->implicitWidth();
    };
    const struct {
        const char* text;
        const char* sameWidthAs;
    } cases[] = {
        {"듣고 있어요 · 1:11", "듣고 있어요 · 0:00"},
        {"듣고 있어요 · 8:47", "듣고 있어요 · 0:00"},
        {"듣고 있어요 · 10:10", "듣고 있어요 · 00:00"},
        {"11%", "44%"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(widthOf(QString::fromUtf8(c.text)), widthOf(QString::fromUtf8(c.sameWidthAs)))
            << c.text;
    }

    ViewHarness narrow;
    const QString title = QStringLiteral("받아쓰기 모델을 받는 중이에요 · 44%");
    QQuickItem* wrapped = narrow.load(u"TabularText", {{"text", title}, {"font", font}}, {120, 200});
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GT(wrapped->implicitHeight(), 2 * metrics.height()) << "wrapped onto several lines";
    for (QQuickItem* piece : wrapped->childItems()) {
        EXPECT_LE(piece->x() + piece->width(), 120 + 1) << piece->property("text").toString().toStdString();
    }
}

} // namespace
} // namespace wordlark

namespace wordlark {
namespace {

TEST(Callout, ShowsItsActionOnlyWithATitleAndRunsIt) {
    fakes::ViewHarness without;
    ASSERT_NE(without.load(u"Callout",
                           {{"text", QStringLiteral("말소리가 들리지 않았어요. 다시 말해 주세요")}},
                           {500, 60}),
              nullptr);
    EXPECT_EQ(without.text(u"calloutText"), QStringLiteral("말소리가 들리지 않았어요. 다시 말해 주세요"));
    EXPECT_FALSE(without.shows(u"calloutAction"));

    fakes::ViewHarness with;
    QQuickItem* callout = with.load(
        u"Callout",
        {{"text", QStringLiteral("준비가 덜 됐어요")}, {"actionTitle", QStringLiteral("설정 보기")}},
        {500, 60});
    ASSERT_NE(callout, nullptr);
    QSignalSpy performed(callout, SIGNAL(perform()));
    EXPECT_EQ(with.text(u"calloutAction"), QStringLiteral("설정 보기"));
    with.click(u"calloutAction");
    EXPECT_EQ(performed.count(), 1);
}

} // namespace
} // namespace wordlark
