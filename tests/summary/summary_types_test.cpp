/*
 * Checks the basic values the other summary code builds on: the text form of providers, models and
 * billings, the models of a provider, the default settings and the delivery that results from an
 * outcome. The text forms are tested in both directions against literals, so changing one on
 * either side shows up here. The delivery tests cover what the user gets in the end: the summary,
 * or the transcript with or without a reason.
 */
#include "summary/summary_types.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Kind = SummaryOutcome::Kind;

TEST(SummaryTypes, ProvidersRoundTripThroughTheirRawValues) {
    // The first pair spells out its type, which lets the following entries be plain braces.
    for (auto [provider, raw] :
         {std::pair{SummaryProvider::claude, "claude"}, {SummaryProvider::chatGPT, "chatGPT"}}) {
        EXPECT_EQ(rawValue(provider), raw);
        EXPECT_EQ(summaryProviderFromRaw(raw), provider);
    }
}

// These ids are also what summaryModelFromRaw accepts, so changing one makes text written with the
// old id unreadable.
TEST(SummaryTypes, ModelsRoundTripThroughTheirIds) {
    for (auto [model, raw] : {std::pair{SummaryModel::haiku, "claude-haiku-5-5"},
                              {SummaryModel::sonnet, "claude-sonnet-5-5"},
                              {SummaryModel::gpt6Luna, "gpt-6-luna"}}) {
        EXPECT_EQ(rawValue(model), raw);
        EXPECT_EQ(summaryModelFromRaw(raw), model);
    }
}

TEST(SummaryTypes, BillingsRoundTripThroughTheirRawValues) {
    for (auto [billing, raw] : {std::pair{SummaryBilling::creditOnly, "creditOnly"},
                                {SummaryBilling::subscriptionOnly, "subscriptionOnly"},
                                {SummaryBilling::creditThenSubscription, "creditThenSubscription"}}) {
        EXPECT_EQ(rawValue(billing), raw);
        EXPECT_EQ(summaryBillingFromRaw(raw), billing);
    }
}

TEST(SummaryTypes, UnknownRawValuesMatchNoCase) {
    // Names, case variants and padded ids are not raw values.
    for (const char* raw : {"", "Claude", "CLAUDE", "sonnet", "Sonnet 5.5", "claude-sonnet-5-5 ", "credit",
                            "creditonly", "크레딧만"}) {
        // Each text goes through all three parsers, since it belongs to none of them. Matching is
        // exact: "creditonly" differs from a billing only in case, and "claude-sonnet-5-5 " from a
        // model only by the space at its end.
        SCOPED_TRACE(raw);
        EXPECT_EQ(summaryProviderFromRaw(raw), std::nullopt);
        EXPECT_EQ(summaryModelFromRaw(raw), std::nullopt);
        EXPECT_EQ(summaryBillingFromRaw(raw), std::nullopt);
    }
}

// The order counts beyond this test: when the preferred model is not available, the first one
// offered is used, which makes haiku the fallback for Claude. Without a provider the list is
// empty.
TEST(SummaryTypes, ModelsOfAProviderInCaseOrder) {
    EXPECT_EQ(models(SummaryProvider::claude), (std::vector{SummaryModel::haiku, SummaryModel::sonnet}));
    EXPECT_EQ(models(SummaryProvider::chatGPT), std::vector{SummaryModel::gpt6Luna});
    EXPECT_TRUE(models(std::nullopt).empty());
}

TEST(SummaryTypes, SettingsDefaultToPolishingWithSonnetCreditFirst) {
    EXPECT_EQ(SummarySettings::defaults,
              (SummarySettings{true, SummaryBilling::creditThenSubscription, SummaryModel::sonnet}));
    // Default construction and the named constant are two ways to the same values and have to be
    // kept in step.
    EXPECT_EQ(SummarySettings{}, SummarySettings::defaults);
}

// outcome is empty if no route was tried; it is the only case in which keyState matters.
struct DeliveryCase {
    const char* name;
    std::optional<SummaryOutcome> outcome;
    APIKeyState keyState;
    SummaryDelivery expected;
};

// An outcome decides alone: a summary is delivered even with the key missing, and any other kind
// gives the transcript with that kind as the reason. If nothing was tried, a missing or present
// key gives the transcript without a reason, but an unreadable key is reported as failed, so that
// the user learns that something went wrong.
TEST(SummaryDelivery, FollowsTheLastOutcomeOrTheKeyState) {
    const auto reason = [](Kind kind) {
        return SummaryDelivery::transcript(SummaryOutcome::of(kind));
    };
    const std::vector<DeliveryCase> cases = {
        {"polished", SummaryOutcome::summary("다듬은 글"), APIKeyState::present,
         SummaryDelivery::summary("다듬은 글")},
        {"polished by the agent without a key", SummaryOutcome::summary("글"), APIKeyState::missing,
         SummaryDelivery::summary("글")},
        {"refused", SummaryOutcome::of(Kind::refused), APIKeyState::present, reason(Kind::refused)},
        {"key rejected", SummaryOutcome::of(Kind::keyRejected), APIKeyState::present,
         reason(Kind::keyRejected)},
        {"out of credit", SummaryOutcome::of(Kind::outOfCredit), APIKeyState::present,
         reason(Kind::outOfCredit)},
        {"no Claude Code", SummaryOutcome::of(Kind::noClaudeCode), APIKeyState::missing,
         reason(Kind::noClaudeCode)},
        {"no Codex", SummaryOutcome::of(Kind::noCodex), APIKeyState::unreadable, reason(Kind::noCodex)},
        {"busy", SummaryOutcome::of(Kind::busy), APIKeyState::present, reason(Kind::busy)},
        {"failed", SummaryOutcome::of(Kind::failed), APIKeyState::missing, reason(Kind::failed)},
        {"nothing tried, key missing", std::nullopt, APIKeyState::missing,
         SummaryDelivery::transcript(std::nullopt)},
        {"nothing tried, key present", std::nullopt, APIKeyState::present,
         SummaryDelivery::transcript(std::nullopt)},
        {"nothing tried, key unreadable", std::nullopt, APIKeyState::unreadable, reason(Kind::failed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(summaryDelivery(c.outcome, c.keyState), c.expected);
    }
}

} // namespace
} // namespace wordlark
