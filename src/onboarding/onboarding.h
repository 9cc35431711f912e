#pragma once

#include "onboarding/onboarding_step.h"

#include <optional>
#include <set>

namespace wordlark::Onboarding {

// The steps whose goal is met.
using DoneSteps = std::set<OnboardingStep>;

// The first step that is not skipped; never past summaryMethod, which is never skipped.
OnboardingStep firstStep(const DoneSteps& done);

// The first step after `after` that is not skipped; none when the walk is finished.
std::optional<OnboardingStep> nextStep(OnboardingStep after, const DoneSteps& done);

// autoPaste and tryIt may always be continued (skipped); every other step only once its goal is met.
bool canContinue(OnboardingStep step, const DoneSteps& done);

} // namespace wordlark::Onboarding
