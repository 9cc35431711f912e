/*
 * Checks the order and the gates of the onboarding walk, and the equality of TryResult values.
 * firstStep chooses where the walk opens from the set of done steps, nextStep moves on from a
 * given step until it gives nothing, previous goes back, and canContinue says whether the walk may
 * go on from a step. Most tests run a table of inputs and expected answers, and one chains
 * firstStep and nextStep into a whole walk.
 */
#include "onboarding/onboarding.h"
#include "onboarding/try_result.h"

#include <gtest/gtest.h>
#include <vector>

namespace wordlark {
namespace {

using Step = OnboardingStep;
using Onboarding::DoneSteps;

const DoneSteps allGranted = {Step::microphone, Step::hotkey, Step::fnKey};

TEST(OnboardingStepTest, RawValuesFollowTheWalk) {
    const std::vector<std::pair<Step, int>> cases = {
        {Step::microphone, 0},    {Step::hotkey, 1},    {Step::fnKey, 2},
        {Step::summaryMethod, 3}, {Step::autoPaste, 4}, {Step::tryIt, 5},
    };
    for (const auto& [step, raw] : cases) {
        EXPECT_EQ(rawValue(step), raw);
        EXPECT_EQ(onboardingStepFromRaw(raw), step) << raw;
    }
    // Values outside 0 to 5 must give no step, not a clamped or wrapped one: 6 is one past tryIt
    // and -1 is one below microphone.
    for (int raw : {6, 7, 100, -1, -6}) {
        EXPECT_EQ(onboardingStepFromRaw(raw), std::nullopt) << raw;
    }
}

TEST(OnboardingStepTest, OnlyMethodAndTryItAreNeverSkipped) {
    EXPECT_TRUE(skippable(Step::microphone));
    EXPECT_TRUE(skippable(Step::hotkey));
    EXPECT_TRUE(skippable(Step::fnKey));
    EXPECT_FALSE(skippable(Step::summaryMethod));
    EXPECT_TRUE(skippable(Step::autoPaste));
    EXPECT_FALSE(skippable(Step::tryIt));
}

// previous takes no set of done steps, so going back reaches a step even where going forward would
// skip it. Nothing lies before raw value 0, so microphone gives an empty result.
TEST(OnboardingStepTest, PreviousIsOneRawValueLower) {
    const std::vector<std::pair<Step, std::optional<Step>>> cases = {
        {Step::microphone, std::nullopt},
        {Step::hotkey, Step::microphone},
        {Step::fnKey, Step::hotkey},
        {Step::summaryMethod, Step::fnKey},
        {Step::autoPaste, Step::summaryMethod},
        {Step::tryIt, Step::autoPaste},
    };
    for (const auto& [step, expected] : cases) {
        EXPECT_EQ(previous(step), expected) << rawValue(step);
    }
}

struct FirstCase {
    const char* label;
    DoneSteps done;
    Step expected;
};

// Only the first three steps decide the opening, and their order matters, not their count: with
// hotkey alone done the answer is still microphone. Once all three are done the walk opens on
// summaryMethod, even when that step and the ones after it are done too.
TEST(OnboardingTest, FirstStepIsTheFirstUnmetGoal) {
    const std::vector<FirstCase> cases = {
        {"nothing done", {}, Step::microphone},
        {"microphone granted, hotkey missing", {Step::microphone}, Step::hotkey},
        {"microphone and fn free, hotkey missing", {Step::microphone, Step::fnKey}, Step::hotkey},
        {"hotkey only", {Step::hotkey}, Step::microphone},
        {"fn key still taken", {Step::microphone, Step::hotkey}, Step::fnKey},
        {"all three granted", allGranted, Step::summaryMethod},
        {"everything done",
         {Step::microphone, Step::hotkey, Step::fnKey, Step::summaryMethod, Step::autoPaste, Step::tryIt},
         Step::summaryMethod},
        {"method done but microphone missing", {Step::summaryMethod}, Step::microphone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Onboarding::firstStep(c.done), c.expected) << c.label;
    }
}

TEST(OnboardingTest, AllGrantedOpensOnTheMethodAndBackGoesToTheFnKey) {
    const Step first = Onboarding::firstStep(allGranted);
    EXPECT_EQ(first, Step::summaryMethod);
    EXPECT_EQ(previous(first), Step::fnKey);
}

struct NextCase {
    const char* label;
    Step after;
    DoneSteps done;
    std::optional<Step> expected;
};

// The search starts just after the given step and passes over steps that are both done and
// skippable. From microphone with hotkey and fnKey done it passes raw values 1 and 2 and stops at
// summaryMethod, 3.
TEST(OnboardingTest, NextStepSkipsDoneSkippableSteps) {
    const std::vector<NextCase> cases = {
        {"autoPaste done is skipped", Step::summaryMethod, {Step::autoPaste}, Step::tryIt},
        {"autoPaste not done", Step::summaryMethod, {}, Step::autoPaste},
        {"after tryIt the walk ends", Step::tryIt, {}, std::nullopt},
        {"after tryIt even when done", Step::tryIt, {Step::tryIt}, std::nullopt},
        {"hotkey done", Step::microphone, {Step::hotkey}, Step::fnKey},
        {"hotkey and fn key done", Step::microphone, {Step::hotkey, Step::fnKey}, Step::summaryMethod},
        {"method done is not skipped", Step::fnKey, {Step::summaryMethod}, Step::summaryMethod},
        {"tryIt done is not skipped", Step::autoPaste, {Step::tryIt}, Step::tryIt},
        {"earlier done steps do not matter", Step::fnKey, {Step::microphone}, Step::summaryMethod},
        {"the step itself being done does not matter", Step::hotkey, {Step::hotkey}, Step::fnKey},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Onboarding::nextStep(c.after, c.done), c.expected) << c.label;
    }
}

TEST(OnboardingTest, WalkWithEverythingGrantedAndPastingOn) {
    const DoneSteps done = {Step::microphone, Step::hotkey, Step::fnKey, Step::summaryMethod,
                            Step::autoPaste};
    std::vector<Step> walk = {Onboarding::firstStep(done)};
    // The loop ends because nextStep gives nothing after tryIt. Here summaryMethod opens the walk
    // although it is done, autoPaste is skipped and tryIt is added, which leaves two steps.
    while (auto next = Onboarding::nextStep(walk.back(), done)) {
        walk.push_back(*next);
    }
    EXPECT_EQ(walk, (std::vector<Step>{Step::summaryMethod, Step::tryIt}));
}

struct ContinueCase {
    Step step;
    bool whenNotDone;
    bool whenDone;
};

TEST(OnboardingTest, CanContinue) {
    const std::vector<ContinueCase> cases = {
        {Step::microphone, false, true},    {Step::hotkey, false, true},   {Step::fnKey, false, true},
        {Step::summaryMethod, false, true}, {Step::autoPaste, true, true}, {Step::tryIt, true, true},
    };
    const DoneSteps all = {Step::microphone,    Step::hotkey,    Step::fnKey,
                           Step::summaryMethod, Step::autoPaste, Step::tryIt};
    for (const auto& c : cases) {
        DoneSteps others = all;
        // Everything is done except the step itself. The answer must depend on that step alone, so
        // this set has to give the same result as the empty one.
        others.erase(c.step);
        EXPECT_EQ(Onboarding::canContinue(c.step, {}), c.whenNotDone) << rawValue(c.step);
        EXPECT_EQ(Onboarding::canContinue(c.step, others), c.whenNotDone) << rawValue(c.step);
        EXPECT_EQ(Onboarding::canContinue(c.step, {c.step}), c.whenDone) << rawValue(c.step);
    }
}

// Text and problem differ even with the same string, and for text the flag counts as well.
TEST(TryResultTest, EqualityComparesCaseTextAndFlag) {
    EXPECT_EQ(TryResult::text("안녕하세요", false), TryResult::text("안녕하세요", false));
    EXPECT_NE(TryResult::text("안녕하세요", false), TryResult::text("안녕하세요", true));
    EXPECT_NE(TryResult::text("안녕하세요", true), TryResult::text("안녕", true));
    EXPECT_NE(TryResult::text("말소리", false), TryResult::problem("말소리"));
    EXPECT_EQ(TryResult::problem("말소리"), TryResult::problem("말소리"));
    EXPECT_NE(TryResult::problem("말소리"), TryResult::problem("다시"));
}

} // namespace
} // namespace wordlark
