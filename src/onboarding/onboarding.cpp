/*
 * Walks the steps in raw-value order and leaves out those that are both skippable and done; the
 * first and the next step share one search and differ in where it begins.
 */
#include "onboarding/onboarding.h"

namespace wordlark::Onboarding {

namespace {

bool skipped(OnboardingStep step, const DoneSteps& done) {
    return skippable(step) && done.contains(step);
}

// The first step from raw value `from` on that is not skipped.
std::optional<OnboardingStep> firstShownFrom(int from, const DoneSteps& done) {
    for (auto step = onboardingStepFromRaw(from); step; step = onboardingStepFromRaw(rawValue(*step) + 1)) {
        if (!skipped(*step, done)) {
            return step;
        }
    }
    return std::nullopt;
}

} // namespace

OnboardingStep firstStep(const DoneSteps& done) {
    return firstShownFrom(rawValue(OnboardingStep::microphone), done).value_or(OnboardingStep::tryIt);
}

std::optional<OnboardingStep> nextStep(OnboardingStep after, const DoneSteps& done) {
    // After hotkey (1) with fnKey done, the search begins at 2, passes over it and returns
    // summaryMethod (3); after tryIt it begins at 6 and finds none.
    return firstShownFrom(rawValue(after) + 1, done);
}

bool canContinue(OnboardingStep step, const DoneSteps& done) {
    return step == OnboardingStep::autoPaste || step == OnboardingStep::tryIt || done.contains(step);
}

} // namespace wordlark::Onboarding
