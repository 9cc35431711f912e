/*
 * Maps the summary enums to and from strings, ties models to providers, and turns the last route's
 * outcome into what the user receives. The rawValue switches serve both directions: the FromRaw
 * functions find an enumerator by comparing its rawValue with the input, so the two cannot
 * disagree. The name and keyLabel texts are for display and have no reverse lookup here. The
 * functions share no state.
 */
#include "summary/summary_types.h"

#include <array>

namespace wordlark {

namespace {

// Compares `raw` exactly, so "claude-haiku-5-5" gives SummaryModel::haiku while "haiku" gives
// nothing. An enumerator missing from the caller's array cannot be read back even when rawValue
// knows it, and the compiler does not point that out.
template <typename Enum, std::size_t N>
std::optional<Enum> fromRaw(std::string_view raw, const std::array<Enum, N>& cases) {
    for (Enum e : cases) {
        if (rawValue(e) == raw) {
            return e;
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view rawValue(SummaryProvider provider) {
    switch (provider) {
    case SummaryProvider::claude:
        return "claude";
    case SummaryProvider::chatGPT:
        return "chatGPT";
    }
    // Reached when the value matches no enumerator, for instance after a cast from an integer; the
    // result is then an empty view.
    return {};
}

std::string_view name(SummaryProvider provider) {
    switch (provider) {
    case SummaryProvider::claude:
        return "Claude";
    case SummaryProvider::chatGPT:
        return "ChatGPT";
    }
    return {};
}

std::string_view keyLabel(SummaryProvider provider) {
    switch (provider) {
    case SummaryProvider::claude:
        return "Claude 키";
    case SummaryProvider::chatGPT:
        return "OpenAI 키";
    }
    return {};
}

std::optional<SummaryProvider> summaryProviderFromRaw(std::string_view raw) {
    return fromRaw(raw, std::array{SummaryProvider::claude, SummaryProvider::chatGPT});
}

std::string_view rawValue(SummaryModel model) {
    switch (model) {
    case SummaryModel::haiku:
        return "claude-haiku-5-5";
    case SummaryModel::sonnet:
        return "claude-sonnet-5-5";
    case SummaryModel::gpt6Luna:
        return "gpt-6-luna";
    }
    return {};
}

std::string_view name(SummaryModel model) {
    switch (model) {
    case SummaryModel::haiku:
        return "Haiku 5.5";
    case SummaryModel::sonnet:
        return "Sonnet 5.5";
    case SummaryModel::gpt6Luna:
        return "GPT-6 Luna";
    }
    return {};
}

// Every model other than gpt6Luna counts as Claude, so a new ChatGPT model has to be added to this
// test.
SummaryProvider provider(SummaryModel model) {
    return model == SummaryModel::gpt6Luna ? SummaryProvider::chatGPT : SummaryProvider::claude;
}

std::optional<SummaryModel> summaryModelFromRaw(std::string_view raw) {
    return fromRaw(raw, std::array{SummaryModel::haiku, SummaryModel::sonnet, SummaryModel::gpt6Luna});
}

std::vector<SummaryModel> models(std::optional<SummaryProvider> of) {
    std::vector<SummaryModel> result;
    for (SummaryModel model : {SummaryModel::haiku, SummaryModel::sonnet, SummaryModel::gpt6Luna}) {
        // `of` is tested before it is dereferenced; without a provider the test fails for each
        // model and the list stays empty.
        if (of && provider(model) == *of) {
            result.push_back(model);
        }
    }
    return result;
}

std::string_view rawValue(SummaryBilling billing) {
    switch (billing) {
    case SummaryBilling::creditOnly:
        return "creditOnly";
    case SummaryBilling::subscriptionOnly:
        return "subscriptionOnly";
    case SummaryBilling::creditThenSubscription:
        return "creditThenSubscription";
    }
    return {};
}

std::string_view name(SummaryBilling billing) {
    switch (billing) {
    case SummaryBilling::creditOnly:
        return "크레딧만";
    case SummaryBilling::subscriptionOnly:
        return "구독만";
    case SummaryBilling::creditThenSubscription:
        return "크레딧 먼저, 떨어지면 구독";
    }
    return {};
}

std::optional<SummaryBilling> summaryBillingFromRaw(std::string_view raw) {
    return fromRaw(raw, std::array{SummaryBilling::creditOnly, SummaryBilling::subscriptionOnly,
                                   SummaryBilling::creditThenSubscription});
}

SummaryDelivery summaryDelivery(const std::optional<SummaryOutcome>& outcome, APIKeyState keyState) {
    // Without an attempt, an unreadable key is still reported as `failed`, whereas a missing or
    // present key gives a transcript with no reason.
    if (!outcome) {
        return SummaryDelivery::transcript(
            keyState == APIKeyState::unreadable
                ? std::optional{SummaryOutcome::of(SummaryOutcome::Kind::failed)}
                : std::nullopt);
    }
    // Other kinds travel on whole as the reason, so the receiver can tell, say, `busy` from
    // `refused`.
    if (outcome->kind == SummaryOutcome::Kind::summary) {
        return SummaryDelivery::summary(outcome->text);
    }
    return SummaryDelivery::transcript(outcome);
}

} // namespace wordlark
