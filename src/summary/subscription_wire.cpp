/*
 * Turns the agent's exit status and printed JSON into one SummaryOutcome, with failed as the
 * answer for whatever it cannot classify. reply() decodes the output into optional fields, and
 * outcome() tests those in a fixed order: busy, refused, failed, then the text.
 */
#include "summary/subscription_wire.h"

#include "summary/wire_json.h"
#include "text/text.h"

#include <optional>

namespace wordlark::SubscriptionWire {

namespace {

struct Reply {
    std::optional<std::string> subtype;
    std::optional<bool> isError;
    std::optional<std::string> result;
    std::optional<std::string> stopReason;
    std::optional<int> apiErrorStatus;
};

std::optional<Reply> reply(std::string_view output) {
    const auto document = WireJson::object(output);
    Reply decoded;
    if (!document || !WireJson::readOptional(*document, "subtype", decoded.subtype) ||
        !WireJson::readOptional(*document, "is_error", decoded.isError) ||
        !WireJson::readOptional(*document, "result", decoded.result) ||
        !WireJson::readOptional(*document, "stop_reason", decoded.stopReason) ||
        !WireJson::readOptional(*document, "api_error_status", decoded.apiErrorStatus)) {
        return std::nullopt;
    }
    return decoded;
}

} // namespace

SummaryOutcome outcome(int status, std::string_view output) {
    using Kind = SummaryOutcome::Kind;
    const auto decoded = reply(output);
    if (!decoded) {
        return SummaryOutcome::of(Kind::failed);
    }
    // Busy and refusal come before the exit status, since a run with a nonzero status can still
    // carry either reason; tested later, both would come out as failed.
    if (decoded->apiErrorStatus && WireJson::isBusyStatus(*decoded->apiErrorStatus)) {
        return SummaryOutcome::of(Kind::busy);
    }
    if (decoded->stopReason == "refusal") {
        return SummaryOutcome::of(Kind::refused);
    }
    // A missing is_error is not equal to false, so it fails here just as true does.
    if (status != 0 || decoded->isError != false) {
        return SummaryOutcome::of(Kind::failed);
    }
    // A blank result becomes failed, not an empty summary.
    if (decoded->subtype == "success" && decoded->result) {
        const auto text = Text::trimmed(*decoded->result);
        if (!text.empty()) {
            return SummaryOutcome::summary(std::string(text));
        }
    }
    return SummaryOutcome::of(Kind::failed);
}

std::string failureLogMessage(int status, std::size_t byteCount) {
    return "구독으로 다듬지 못했다: 종료 " + std::to_string(status) + ", " + std::to_string(byteCount) +
           "바이트";
}

} // namespace wordlark::SubscriptionWire
