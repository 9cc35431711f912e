#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// How the user chose to polish during onboarding; never stored.
enum class SummaryMethod { signUp, apiKey, subscription, off };

// The selected provider's API key as the plan sees it. The key text itself travels separately, with
// `present`.
enum class APIKeyState { missing, unreadable, present };

// What reaches the user: the polished text, or the transcript as spoken with the reason polishing did not
// happen (no reason when nothing was attempted and nothing went wrong).
struct SummaryDelivery {
    enum class Kind { summary, transcript };

    Kind kind = Kind::transcript;
    std::string text;
    std::optional<SummaryOutcome> unsummarized;

    static SummaryDelivery summary(std::string polished) { return {Kind::summary, std::move(polished), {}}; }
    static SummaryDelivery transcript(std::optional<SummaryOutcome> reason) {
        return {Kind::transcript, {}, std::move(reason)};
    }

    bool operator==(const SummaryDelivery&) const = default;
};

// `outcome` is the last route attempt's result, none when no route was tried.
SummaryDelivery summaryDelivery(const std::optional<SummaryOutcome>& outcome, APIKeyState keyState);

// The member initialisers are the values a reader falls back to for a missing or unknown stored value.
struct SummarySettings {
    bool summaryOn = true;
    SummaryBilling billing = SummaryBilling::creditThenSubscription;
    SummaryModel model = SummaryModel::sonnet;

    static const SummarySettings defaults;

    bool operator==(const SummarySettings&) const = default;
};

inline constexpr SummarySettings SummarySettings::defaults{};

std::string_view rawValue(SummaryProvider provider);
std::string_view name(SummaryProvider provider);
std::string_view keyLabel(SummaryProvider provider);
std::optional<SummaryProvider> summaryProviderFromRaw(std::string_view raw);

std::string_view rawValue(SummaryModel model);
std::string_view name(SummaryModel model);
SummaryProvider provider(SummaryModel model);
std::optional<SummaryModel> summaryModelFromRaw(std::string_view raw);
// The provider's models in case order; no provider has none.
std::vector<SummaryModel> models(std::optional<SummaryProvider> of);

std::string_view rawValue(SummaryBilling billing);
std::string_view name(SummaryBilling billing);
std::optional<SummaryBilling> summaryBillingFromRaw(std::string_view raw);

} // namespace wordlark
