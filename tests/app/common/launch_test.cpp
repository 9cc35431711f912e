/*
 * Checks two launch functions by plain values, without starting an application: the choice of
 * window with the onboarding flag, and the making of a history entry from a heard text. The first
 * runs over a table of cases, the second compares whole entries.
 */
#include "app/common/launch.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

// The upgrade row differs from the one before it only in the stored polishing setting, which alone
// moves the result from onboarding to home. With a ready count of 2 the same setting is not
// enough. Rows for a login start expect no window, but the flag can still turn true there.
TEST(Launch, DecidesTheWindowAndWhetherTheOnboardingCountsAsFinished) {
    struct Case {
        const char* what;
        bool loginItem;
        bool finished;
        int readyCount;
        bool storedPolishing;
        Launch::Decision expected;
    };
    const Case cases[] = {
        {"first launch", false, false, 0, false, {false, LaunchWindow::onboarding}},
        {"first launch, all granted, nothing stored",
         false,
         false,
         3,
         false,
         {false, LaunchWindow::onboarding}},
        {"an upgrade: all granted and a polishing setting stored",
         false,
         false,
         3,
         true,
         {true, LaunchWindow::home}},
        {"a setting stored but not ready", false, false, 2, true, {false, LaunchWindow::onboarding}},
        {"onboarded and ready", false, true, 3, false, {true, LaunchWindow::home}},
        {"onboarded, a permission revoked", false, true, 2, false, {true, LaunchWindow::settings}},
        {"at login, never onboarded", true, false, 0, false, {false, LaunchWindow::none}},
        {"at login, onboarded", true, true, 3, true, {true, LaunchWindow::none}},
        {"at login, an upgrade", true, false, 3, true, {true, LaunchWindow::none}},
    };
    for (const Case& test : cases) {
        // `what` is printed on failure, since the row can't be told from the values alone.
        EXPECT_EQ(Launch::decide(test.loginItem, test.finished, test.readyCount, test.storedPolishing),
                  test.expected)
            << test.what;
    }
}

TEST(Launch, AHistoryEntryKeepsTheModelNameOnlyForAPolishedText) {
    using namespace std::chrono;
    const Uuid id = *Uuid::parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    const system_clock::time_point now{seconds(1765000000)};

    const HistoryEntry polished = Launch::historyEntry(
        Heard{"클로드로 다듬기", "클로드로 다듬기 전", "Claude로 다듬었어요.", SummaryModel::sonnet, 4.5}, id,
        now);
    // The second text given to Heard ends up last in the entry, and the model appears by its
    // display name, so renaming the model means changing this string.
    EXPECT_EQ(polished, (HistoryEntry{id, now, 4.5, "클로드로 다듬기", "Claude로 다듬었어요.", "Sonnet 5.5",
                                      "클로드로 다듬기 전"}));

    const HistoryEntry plain =
        Launch::historyEntry(Heard{"그대로", std::nullopt, std::nullopt, std::nullopt, 2}, id, now);
    EXPECT_EQ(plain, (HistoryEntry{id, now, 2, "그대로", std::nullopt, std::nullopt, std::nullopt}));
}

} // namespace
} // namespace wordlark
