#pragma once

#include <optional>

namespace wordlark {

// The onboarding's steps, in the order they are walked.
enum class OnboardingStep { microphone, hotkey, fnKey, summaryMethod, autoPaste, tryIt };

int rawValue(OnboardingStep step);
std::optional<OnboardingStep> onboardingStepFromRaw(int raw);

// A skippable step is left out of the walk once its goal is met; the other steps are always shown.
bool skippable(OnboardingStep step);

// The step with the next lower raw value; none for the first step.
std::optional<OnboardingStep> previous(OnboardingStep step);

} // namespace wordlark
