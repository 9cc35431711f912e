/*
 * Decides which route a summary call takes first and whether a second one follows. Both functions
 * work from their arguments alone: the caller passes in the current time and the time credit ran
 * out.
 */
#include "summary/summary_plan.h"

namespace wordlark::SummaryPlan {

std::optional<SummaryRoute> firstRoute(SummaryBilling billing, APIKeyState keyState,
                                       std::optional<std::chrono::system_clock::time_point> creditRanOutAt,
                                       std::chrono::system_clock::time_point now) {
    const bool keyPresent = keyState == APIKeyState::present;
    switch (billing) {
    case SummaryBilling::creditOnly:
        // Any key state other than present leaves this billing without a route, as it does not
        // fall back to the subscription.
        return keyPresent ? std::optional{SummaryRoute::credit} : std::nullopt;
    case SummaryBilling::subscriptionOnly:
        return SummaryRoute::subscription;
    case SummaryBilling::creditThenSubscription:
        // A mark in the future (the clock was set back) also counts as recent.
        if (!keyPresent || (creditRanOutAt && now - *creditRanOutAt < creditPause)) {
            // With creditPause at 1800 seconds, a mark 1799 seconds old still skips credit; at
            // exactly 1800 credit is tried again.
            return SummaryRoute::subscription;
        }
        return SummaryRoute::credit;
    }
    return std::nullopt;
}

std::optional<SummaryRoute> nextRoute(SummaryRoute after, const SummaryOutcome& outcome,
                                      SummaryBilling billing) {
    if (after == SummaryRoute::credit && outcome.kind == SummaryOutcome::Kind::outOfCredit &&
        billing == SummaryBilling::creditThenSubscription) {
        return SummaryRoute::subscription;
    }
    return std::nullopt;
}

} // namespace wordlark::SummaryPlan
