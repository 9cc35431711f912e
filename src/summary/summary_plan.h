#pragma once

#include "summary/summary_types.h"

#include <chrono>
#include <map>
#include <optional>

namespace wordlark {

// When each provider's credit route last answered outOfCredit; kept in memory for the life of the process.
using CreditRanOutAt = std::map<SummaryProvider, std::chrono::system_clock::time_point>;

namespace SummaryPlan {

// How long the credit route is skipped after it ran out of credit.
inline constexpr std::chrono::seconds creditPause{1800};

// The route to try first. `keyState` and `creditRanOutAt` are those of the selected model's provider.
std::optional<SummaryRoute> firstRoute(SummaryBilling billing, APIKeyState keyState,
                                       std::optional<std::chrono::system_clock::time_point> creditRanOutAt,
                                       std::chrono::system_clock::time_point now);

// The route to try after `after` gave `outcome`: only an exhausted credit falls back, and only once.
std::optional<SummaryRoute> nextRoute(SummaryRoute after, const SummaryOutcome& outcome,
                                      SummaryBilling billing);

} // namespace SummaryPlan

} // namespace wordlark
