/*
 * Builds the request for the OpenAI Responses API and reads its answer. A 200 body is decoded
 * strictly into a Reply, whose message parts then give a text, a refusal or a failure. Other
 * statuses map to an outcome directly, except 429, where the error body tells used-up credit from
 * a busy service.
 */
#include "summary/openai_wire.h"

#include "summary/wire_json.h"
#include "text/text.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace wordlark::OpenAIWire {

namespace {

// The text is optional because a part of another type, such as a refusal, need not carry one.
struct Part {
    std::string type;
    std::optional<std::string> text;
};

struct Reply {
    std::optional<std::string> status;
    // The content parts of the "message" items, in order.
    std::vector<Part> messageParts;
};

std::optional<Part> part(const nlohmann::json& value) {
    Part decoded;
    if (!value.is_object() || !WireJson::readRequired(value, "type", decoded.type) ||
        !WireJson::readOptional(value, "text", decoded.text)) {
        return std::nullopt;
    }
    return decoded;
}

// Decodes one output item and appends its content parts when it is a message.
bool readItem(const nlohmann::json& value, std::vector<Part>& messageParts) {
    std::string type;
    if (!value.is_object() || !WireJson::readRequired(value, "type", type)) {
        return false;
    }
    const auto content = value.find("content");
    // An item without content is valid and adds nothing, so reasoning items pass through here.
    if (content == value.end() || content->is_null()) {
        return true;
    }
    if (!content->is_array()) {
        return false;
    }
    std::vector<Part> parts;
    // Parts are checked for items of every type, though only those of a message are kept.
    // Collecting them apart leaves messageParts untouched when one is malformed.
    for (const auto& item : *content) {
        auto decoded = part(item);
        if (!decoded) {
            return false;
        }
        parts.push_back(std::move(*decoded));
    }
    if (type == "message") {
        messageParts.insert(messageParts.end(), parts.begin(), parts.end());
    }
    return true;
}

std::optional<Reply> reply(std::string_view data) {
    const auto document = WireJson::object(data);
    if (!document) {
        return std::nullopt;
    }
    Reply decoded;
    const auto output = document->find("output");
    // The output array is required, while a missing status still decodes and is turned down later.
    if (output == document->end() || !output->is_array() ||
        !WireJson::readOptional(*document, "status", decoded.status)) {
        return std::nullopt;
    }
    for (const auto& item : *output) {
        // One malformed item rejects the whole reply, so a text with a piece missing is not passed
        // off as complete.
        if (!readItem(item, decoded.messageParts)) {
            return std::nullopt;
        }
    }
    return decoded;
}

SummaryOutcome answer(std::string_view data) {
    using Kind = SummaryOutcome::Kind;
    const auto decoded = reply(data);
    if (!decoded) {
        return SummaryOutcome::of(Kind::failed);
    }
    const auto& parts = decoded->messageParts;
    // Checked before the status and the text, so a refusal counts even if the reply is unfinished
    // or also holds output text.
    if (std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.type == "refusal"; })) {
        return SummaryOutcome::of(Kind::refused);
    }
    // An absent status compares unequal too. A reply cut off at the output token limit is not
    // "completed", so its partial text is not used.
    if (decoded->status != "completed") {
        return SummaryOutcome::of(Kind::failed);
    }
    std::string joined;
    // Text parts are joined in order with nothing between them: "Hello, " and "world" give "Hello,
    // world". Only the ends of the result are trimmed.
    for (const auto& item : parts) {
        if (item.type == "output_text" && item.text) {
            joined += *item.text;
        }
    }
    const auto text = Text::trimmed(joined);
    if (text.empty()) {
        return SummaryOutcome::of(Kind::failed);
    }
    return SummaryOutcome::summary(std::string(text));
}

bool isQuotaCode(const std::optional<std::string>& value) {
    return value && std::find(quotaCodes.begin(), quotaCodes.end(), *value) != quotaCodes.end();
}

} // namespace

std::string body(std::string_view instructions, std::string_view input, SummaryModel model) {
    nlohmann::ordered_json value;
    value["model"] = rawValue(model);
    value["instructions"] = instructions;
    value["input"] = input;
    value["reasoning"] = {{"effort", "low"}};
    // Asks the service not to keep the response for later retrieval.
    value["store"] = false;
    value["max_output_tokens"] = 4000;
    return WireJson::compact(value);
}

std::vector<HttpHeader> headers(std::string_view key) {
    return {
        {"Content-Type", "application/json"},
        {"Authorization", "Bearer " + std::string(key)},
    };
}

SummaryOutcome outcome(int status, std::string_view data) {
    using Kind = SummaryOutcome::Kind;
    if (status == 200) {
        return answer(data);
    }
    if (status == 401 || status == 403) {
        return SummaryOutcome::of(Kind::keyRejected);
    }
    // Must come before the general busy check, because the same status also reports an exhausted
    // quota, which waiting does not cure.
    if (status == 429) {
        return SummaryOutcome::of(isQuotaExhausted(data) ? Kind::outOfCredit : Kind::busy);
    }
    if (WireJson::isBusyStatus(status)) {
        return SummaryOutcome::of(Kind::busy);
    }
    return SummaryOutcome::of(Kind::failed);
}

// An error body that cannot be read gives false, so such a 429 is reported as busy rather than as
// lack of credit.
bool isQuotaExhausted(std::string_view data) {
    const auto document = WireJson::object(data);
    if (!document) {
        return false;
    }
    const auto error = document->find("error");
    std::optional<std::string> type;
    std::optional<std::string> code;
    if (error == document->end() || !error->is_object() || !WireJson::readOptional(*error, "type", type) ||
        !WireJson::readOptional(*error, "code", code)) {
        return false;
    }
    // Either field is enough, since the quota code may stand in the type or in the code.
    return isQuotaCode(type) || isQuotaCode(code);
}

std::string statusLogMessage(int status, std::string_view data) {
    return "OpenAI 응답 " + std::to_string(status) + ": " + SummaryWire::loggedBody(data);
}

std::string unreadableLogMessage(std::size_t byteCount) {
    return "OpenAI 응답을 읽지 못했다: " + std::to_string(byteCount) + "바이트";
}

} // namespace wordlark::OpenAIWire
