/*
 * Works out which models a summary method offers and what settings a choice of method leads to.
 * models() filters by provider, and both model() and settings() call it, so a model that one picks
 * is not refused by the other as long as the method and the sets are the same.
 */
#include "summary/summary_method.h"

#include <algorithm>

namespace wordlark {

namespace {

bool contains(const std::vector<SummaryModel>& list, SummaryModel model) {
    return std::find(list.begin(), list.end(), model) != list.end();
}

} // namespace

std::vector<SummaryModel> models(SummaryMethod method, const std::set<SummaryProvider>& keyed,
                                 const std::set<SummaryProvider>& found) {
    // Stays empty for signUp and off, so the loop below lists nothing for them.
    std::set<SummaryProvider> providers;
    if (method == SummaryMethod::apiKey) {
        providers = keyed;
    } else if (method == SummaryMethod::subscription) {
        providers = found;
    }
    std::vector<SummaryModel> result;
    // The order here is the order of the result and so decides the fallback in model(): haiku
    // comes first whenever its provider is in the set.
    for (SummaryModel candidate : {SummaryModel::haiku, SummaryModel::sonnet, SummaryModel::gpt6Luna}) {
        if (providers.contains(provider(candidate))) {
            result.push_back(candidate);
        }
    }
    return result;
}

std::optional<SummaryModel> model(SummaryMethod method, SummaryModel preferring,
                                  const std::set<SummaryProvider>& keyed,
                                  const std::set<SummaryProvider>& found) {
    const std::vector<SummaryModel> available = models(method, keyed, found);
    if (available.empty()) {
        return std::nullopt;
    }
    return contains(available, preferring) ? preferring : available.front();
}

std::optional<SummarySettings> settings(SummaryMethod method, std::optional<SummaryModel> model,
                                        const std::set<SummaryProvider>& keyed,
                                        const std::set<SummaryProvider>& found,
                                        const SummarySettings& current) {
    switch (method) {
    case SummaryMethod::signUp:
        return std::nullopt;
    case SummaryMethod::off:
        // Turning summaries off keeps the current billing and model and ignores the `model`
        // argument.
        return SummarySettings{false, current.billing, current.model};
    case SummaryMethod::apiKey:
    case SummaryMethod::subscription:
        // The argument `model` hides the function of that name here. It has to be tested for a
        // value before it is read.
        if (!model || !contains(models(method, keyed, found), *model)) {
            return std::nullopt;
        }
        return SummarySettings{true,
                               method == SummaryMethod::apiKey ? SummaryBilling::creditOnly
                                                               : SummaryBilling::subscriptionOnly,
                               *model};
    }
    return std::nullopt;
}

} // namespace wordlark
