#pragma once

#include "summary/summary_types.h"

#include <optional>
#include <set>
#include <vector>

namespace wordlark {

// `keyed`: providers whose API key is saved; `found`: providers whose command-line agent is installed.

// The models a method can use, in case order: those of keyed providers for apiKey, of found providers for
// subscription, none for signUp and off.
std::vector<SummaryModel> models(SummaryMethod method, const std::set<SummaryProvider>& keyed,
                                 const std::set<SummaryProvider>& found);

// The preferred model when the method can use it, else the first it can use, else none.
std::optional<SummaryModel> model(SummaryMethod method, SummaryModel preferring,
                                  const std::set<SummaryProvider>& keyed,
                                  const std::set<SummaryProvider>& found);

// The settings a method choice leads to, or none when it changes nothing (signUp, or a model the method
// cannot use).
std::optional<SummarySettings> settings(SummaryMethod method, std::optional<SummaryModel> model,
                                        const std::set<SummaryProvider>& keyed,
                                        const std::set<SummaryProvider>& found,
                                        const SummarySettings& current);

} // namespace wordlark
