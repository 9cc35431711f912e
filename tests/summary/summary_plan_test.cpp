/*
 * Checks the two decisions about who pays for a summary: the route to try first and the route to
 * try after an outcome. The first depends on the billing choice, the state of the API key and the
 * time credit last ran out; the second on the route just used, its outcome and the billing. An
 * empty route means that there is nothing to try or nothing more to try. The current time is
 * passed in, so the pause after running out of credit can be tested to the millisecond without
 * waiting.
 */
#include "summary/summary_plan.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;
using Kind = SummaryOutcome::Kind;

// A fixed moment well after the epoch, so the results do not depend on the real clock and going
// back a day still gives a time after the epoch.
const Clock::time_point now = Clock::time_point{} + 1'000'000'000s;

// ranOutAt is empty if credit never ran out.
struct FirstRouteCase {
    const char* name;
    SummaryBilling billing;
    APIKeyState keyState;
    std::optional<Clock::time_point> ranOutAt;
    std::optional<SummaryRoute> expected;
};

// The pause matters only for credit first and lasts 1800 s, with the end excluded: 1799.999 s
// after running out the subscription is still used, at exactly 1800 s credit is tried again. A
// time in the future, as after the clock was set back, also counts as paused. The row with 3600 s
// ahead rules out comparing the absolute distance, which would be past the limit and give credit.
// An unreadable key is treated like a missing one.
TEST(SummaryPlanFirstRoute, FollowsBillingKeyAndCreditPause) {
    constexpr auto creditOnly = SummaryBilling::creditOnly;
    constexpr auto subscriptionOnly = SummaryBilling::subscriptionOnly;
    constexpr auto both = SummaryBilling::creditThenSubscription;
    constexpr auto credit = SummaryRoute::credit;
    constexpr auto subscription = SummaryRoute::subscription;
    const std::vector<FirstRouteCase> cases = {
        {"credit only, key present", creditOnly, APIKeyState::present, std::nullopt, credit},
        {"credit only, key missing", creditOnly, APIKeyState::missing, std::nullopt, std::nullopt},
        {"credit only, key unreadable", creditOnly, APIKeyState::unreadable, std::nullopt, std::nullopt},
        {"credit only ignores a recent exhaustion", creditOnly, APIKeyState::present, now - 10s, credit},
        {"subscription only, key present", subscriptionOnly, APIKeyState::present, std::nullopt,
         subscription},
        {"subscription only, key missing", subscriptionOnly, APIKeyState::missing, std::nullopt,
         subscription},
        {"subscription only, key unreadable", subscriptionOnly, APIKeyState::unreadable, now - 10s,
         subscription},
        {"credit first, key present, never ran out", both, APIKeyState::present, std::nullopt, credit},
        {"credit first, key missing", both, APIKeyState::missing, std::nullopt, subscription},
        {"credit first, key unreadable", both, APIKeyState::unreadable, std::nullopt, subscription},
        {"credit first, ran out just now", both, APIKeyState::present, now, subscription},
        {"credit first, ran out 1799 s ago", both, APIKeyState::present, now - 1799s, subscription},
        {"credit first, ran out 1799.999 s ago", both, APIKeyState::present, now - 1799999ms, subscription},
        {"credit first, ran out 1800 s ago", both, APIKeyState::present, now - 1800s, credit},
        {"credit first, ran out a day ago", both, APIKeyState::present, now - 24h, credit},
        {"credit first, ran out in the future", both, APIKeyState::present, now + 1s, subscription},
        {"credit first, ran out far in the future", both, APIKeyState::present, now + 3600s, subscription},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SummaryPlan::firstRoute(c.billing, c.keyState, c.ranOutAt, now), c.expected);
    }
}

// Goes through all 2 × 3 × 8 = 48 combinations, of which one falls back. After a failure on the
// subscription route there is no way back to credit, and a busy or failed credit call does not
// move on to the subscription either.
TEST(SummaryPlanNextRoute, OnlyExhaustedCreditFallsBackToSubscription) {
    const std::vector<SummaryOutcome> outcomes = {
        SummaryOutcome::summary("글"),          SummaryOutcome::of(Kind::refused),
        SummaryOutcome::of(Kind::keyRejected),  SummaryOutcome::of(Kind::outOfCredit),
        SummaryOutcome::of(Kind::noClaudeCode), SummaryOutcome::of(Kind::noCodex),
        SummaryOutcome::of(Kind::busy),         SummaryOutcome::of(Kind::failed),
    };
    for (auto route : {SummaryRoute::credit, SummaryRoute::subscription}) {
        for (auto billing : {SummaryBilling::creditOnly, SummaryBilling::subscriptionOnly,
                             SummaryBilling::creditThenSubscription}) {
            for (const auto& outcome : outcomes) {
                SCOPED_TRACE(testing::Message() << rawValue(billing) << " route " << static_cast<int>(route)
                                                << " outcome " << static_cast<int>(outcome.kind));
                // All three conditions are needed: with creditOnly, for example, running out of
                // credit ends the attempt, since the user did not agree to use the subscription.
                const bool fallsBack = route == SummaryRoute::credit && outcome.kind == Kind::outOfCredit &&
                                       billing == SummaryBilling::creditThenSubscription;
                EXPECT_EQ(SummaryPlan::nextRoute(route, outcome, billing),
                          fallsBack ? std::optional{SummaryRoute::subscription} : std::nullopt);
            }
        }
    }
}

} // namespace
} // namespace wordlark
