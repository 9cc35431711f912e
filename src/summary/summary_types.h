#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wordlark {

enum class SummaryProvider { claude, chatGPT };

enum class SummaryModel { haiku, sonnet, gpt6Luna };

enum class SummaryBilling { creditOnly, subscriptionOnly, creditThenSubscription };

enum class SummaryRoute { credit, subscription };

// The result of one route attempt; `text` is used by `summary` only.
struct SummaryOutcome {
    enum class Kind { summary, refused, keyRejected, outOfCredit, noClaudeCode, noCodex, busy, failed };

    Kind kind = Kind::failed;
    std::string text;

    static SummaryOutcome summary(std::string polished) { return {Kind::summary, std::move(polished)}; }
    static SummaryOutcome of(Kind kind) { return {kind, {}}; }

    bool operator==(const SummaryOutcome&) const = default;
};

std::string_view rawValue(SummaryProvider provider);
std::string_view name(SummaryProvider provider);
std::string_view keyLabel(SummaryProvider provider);
std::optional<SummaryProvider> summaryProviderFromRaw(std::string_view raw);

std::string_view rawValue(SummaryModel model);
std::string_view name(SummaryModel model);
SummaryProvider provider(SummaryModel model);
std::optional<SummaryModel> summaryModelFromRaw(std::string_view raw);

std::string_view rawValue(SummaryBilling billing);
std::string_view name(SummaryBilling billing);
std::optional<SummaryBilling> summaryBillingFromRaw(std::string_view raw);

} // namespace wordlark
