/*
 * Converts steps to and from their positions in the enum, so that walking either way is integer
 * arithmetic with a range check at both ends.
 */
#include "onboarding/onboarding_step.h"

namespace wordlark {

namespace {

// Must equal the number of enumerators: too small cuts off the last steps, too large lets the cast
// yield a value that names no step.
constexpr int stepCount = 6;

} // namespace

int rawValue(OnboardingStep step) {
    return static_cast<int>(step);
}

std::optional<OnboardingStep> onboardingStepFromRaw(int raw) {
    if (raw < 0 || raw >= stepCount) {
        return std::nullopt;
    }
    return static_cast<OnboardingStep>(raw);
}

bool skippable(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::microphone:
    case OnboardingStep::hotkey:
    case OnboardingStep::fnKey:
    case OnboardingStep::autoPaste:
        return true;
    case OnboardingStep::summaryMethod:
    case OnboardingStep::tryIt:
        return false;
    }
    return false;
}

std::optional<OnboardingStep> previous(OnboardingStep step) {
    return onboardingStepFromRaw(rawValue(step) - 1);
}

} // namespace wordlark
