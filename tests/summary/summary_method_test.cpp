/*
 * Checks how a chosen method, together with the providers that have a key and those whose agent
 * was found, decides which models are offered, which one is picked and which settings result. The
 * three functions under test build on the same rule: the API key method looks at the keys, the
 * subscription method at the agents, and sign up and off offer no model. The tables mostly fill
 * the set that should be ignored with something different, so that reading the wrong one changes
 * the result.
 */
#include "summary/summary_method.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Providers = std::set<SummaryProvider>;
using Models = std::vector<SummaryModel>;

const Providers none;
const Providers claude{SummaryProvider::claude};
const Providers openAI{SummaryProvider::chatGPT};
const Providers both{SummaryProvider::claude, SummaryProvider::chatGPT};

// keyed holds the providers with an API key, found those whose agent is installed. A method reads
// at most one of the two.
struct ModelsCase {
    const char* name;
    SummaryMethod method;
    Providers keyed;
    Providers found;
    Models expected;
};

TEST(SummaryMethodModels, ComeFromKeysForApiKeyAndFromAgentsForSubscription) {
    // The order is part of the contract, because vectors compare element by element: the Claude
    // models come first, then the one of ChatGPT.
    const Models all{SummaryModel::haiku, SummaryModel::sonnet, SummaryModel::gpt6Luna};
    const std::vector<ModelsCase> cases = {
        {"api key, no key", SummaryMethod::apiKey, none, both, {}},
        {"api key, Claude key",
         SummaryMethod::apiKey,
         claude,
         openAI,
         {SummaryModel::haiku, SummaryModel::sonnet}},
        {"api key, OpenAI key", SummaryMethod::apiKey, openAI, claude, {SummaryModel::gpt6Luna}},
        {"api key, both keys", SummaryMethod::apiKey, both, none, all},
        {"subscription, nothing found", SummaryMethod::subscription, both, none, {}},
        {"subscription, Codex found", SummaryMethod::subscription, claude, openAI, {SummaryModel::gpt6Luna}},
        {"subscription, both found", SummaryMethod::subscription, none, both, all},
        {"sign up", SummaryMethod::signUp, both, both, {}},
        {"off", SummaryMethod::off, both, both, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(models(c.method, c.keyed, c.found), c.expected);
    }
}

// expected is empty when the method offers no model at all, in which case the preference does not
// matter.
struct ModelCase {
    const char* name;
    SummaryMethod method;
    SummaryModel preferring;
    Providers keyed;
    Providers found;
    std::optional<SummaryModel> expected;
};

// A preference counts only if its provider is available for the method. With just a Claude key and
// GPT preferred, the offered list is haiku and sonnet, so its first entry, haiku, is taken. A key
// does not help a subscription: Haiku preferred with both keys but only Codex found gives
// gpt6Luna.
TEST(SummaryMethodModel, PrefersTheGivenModelElseTheFirstAvailable) {
    const std::vector<ModelCase> cases = {
        {"only an OpenAI key, Sonnet preferred", SummaryMethod::apiKey, SummaryModel::sonnet, openAI, none,
         SummaryModel::gpt6Luna},
        {"no key", SummaryMethod::apiKey, SummaryModel::sonnet, none, both, std::nullopt},
        {"preferred available", SummaryMethod::apiKey, SummaryModel::sonnet, both, none,
         SummaryModel::sonnet},
        {"Claude key, GPT preferred", SummaryMethod::apiKey, SummaryModel::gpt6Luna, claude, none,
         SummaryModel::haiku},
        {"Codex found, Haiku preferred", SummaryMethod::subscription, SummaryModel::haiku, both, openAI,
         SummaryModel::gpt6Luna},
        {"both found, GPT preferred", SummaryMethod::subscription, SummaryModel::gpt6Luna, none, both,
         SummaryModel::gpt6Luna},
        {"sign up", SummaryMethod::signUp, SummaryModel::sonnet, both, both, std::nullopt},
        {"off", SummaryMethod::off, SummaryModel::sonnet, both, both, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model(c.method, c.preferring, c.keyed, c.found), c.expected);
    }
}

// model is optional because a choice can be made before any model is available; for the API key
// method that gives no settings.
struct SettingsCase {
    const char* name;
    SummaryMethod method;
    std::optional<SummaryModel> model;
    Providers keyed;
    Providers found;
    std::optional<SummarySettings> expected;
};

TEST(SummaryMethodSettings, MapAChoiceToSettingsOrNothing) {
    // The API key row expects all three fields to differ from these, so none of them can have been
    // carried over. The off row passes gpt6Luna and still expects haiku, which shows that the
    // passed model is ignored there. An empty result means that there is nothing to apply, unlike
    // off, which does return settings.
    const SummarySettings current{false, SummaryBilling::subscriptionOnly, SummaryModel::haiku};
    const std::vector<SettingsCase> cases = {
        {"api key with a keyed model", SummaryMethod::apiKey, SummaryModel::gpt6Luna, openAI, none,
         SummarySettings{true, SummaryBilling::creditOnly, SummaryModel::gpt6Luna}},
        {"api key with a model whose key is missing", SummaryMethod::apiKey, SummaryModel::sonnet, openAI,
         claude, std::nullopt},
        {"api key without a key", SummaryMethod::apiKey, std::nullopt, none, both, std::nullopt},
        {"api key without a model", SummaryMethod::apiKey, std::nullopt, both, none, std::nullopt},
        {"subscription with a found agent", SummaryMethod::subscription, SummaryModel::sonnet, none, claude,
         SummarySettings{true, SummaryBilling::subscriptionOnly, SummaryModel::sonnet}},
        {"subscription with a missing agent", SummaryMethod::subscription, SummaryModel::gpt6Luna, openAI,
         claude, std::nullopt},
        {"off keeps billing and model", SummaryMethod::off, SummaryModel::gpt6Luna, both, both,
         SummarySettings{false, SummaryBilling::subscriptionOnly, SummaryModel::haiku}},
        {"sign up changes nothing", SummaryMethod::signUp, SummaryModel::sonnet, both, both, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settings(c.method, c.model, c.keyed, c.found, current), c.expected);
    }
}

// The table above starts from settings that are already off, so the change of the flag shows only
// here. Having no key and no agent must not stop a user from turning it off.
TEST(SummaryMethodSettings, OffTurnsOnlyPolishingOff) {
    const SummarySettings current{true, SummaryBilling::creditOnly, SummaryModel::gpt6Luna};
    // The parentheses around the expected value keep the macro from taking the commas inside the
    // braces as argument separators.
    EXPECT_EQ(settings(SummaryMethod::off, std::nullopt, none, none, current),
              (SummarySettings{false, SummaryBilling::creditOnly, SummaryModel::gpt6Luna}));
}

} // namespace
} // namespace wordlark
