/*
 * Asks a freshly made accessibility object whether it is trusted under different values of
 * DISPLAY. The fixture saves DISPLAY first and restores it last, so a test may change or remove it
 * freely.
 */
#include "platform/accessibility.h"
#include "platform/linux/system.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

// Sets DISPLAY for one test and puts the old value back.
class DisplayTest : public testing::Test {
protected:
    DisplayTest() : display_(qgetenv("DISPLAY")) {}
    // qgetenv gives a null array for an unset variable and an empty one for an empty value, so the
    // two are put back differently.
    ~DisplayTest() override { display_.isNull() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", display_); }

private:
    QByteArray display_;
};

TEST_F(DisplayTest, TrustedWhenTheDisplayOffersXTest) {
    const QByteArray testDisplay = qgetenv("WORDLARK_TEST_DISPLAY");
    ASSERT_FALSE(testDisplay.isEmpty()) << "run under tests/support/with-services";
    qputenv("DISPLAY", testDisplay);
    EXPECT_TRUE(makeSystemAccessibility()->isTrusted());
}

TEST_F(DisplayTest, NotTrustedWithoutADisplay) {
    qunsetenv("DISPLAY");
    EXPECT_FALSE(makeSystemAccessibility()->isTrusted());
    // Here DISPLAY has a value, but no server is expected behind it. A name alone must not count
    // as trust.
    qputenv("DISPLAY", ":4999");
    EXPECT_FALSE(makeSystemAccessibility()->isTrusted());
}

TEST(Accessibility, HasNoFocusedRoleToReadAndNothingToPrompt) {
    const auto accessibility = makeSystemAccessibility();
    accessibility->prompt();
    EXPECT_EQ(accessibility->focusedRole(), std::nullopt);
}

} // namespace
} // namespace wordlark
