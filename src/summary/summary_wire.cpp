/*
 * Builds the JSON body and headers of a Claude request and turns the HTTP status and body that
 * come back into a SummaryOutcome. A 200 goes through answer, which decodes the body with reply
 * and block and accepts it on a normal stop with some text; other statuses are sorted by number,
 * and a 400 also by its error message. The log helpers cut the response down to something fit for
 * a log line. Nothing here keeps state or does I/O, so each function depends on its arguments
 * alone.
 */
#include "summary/summary_wire.h"

#include "summary/wire_json.h"
#include "text/text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace wordlark::SummaryWire {

namespace {

constexpr std::string_view sonnetBeta = "server-side-fallback-2026-07-01";
constexpr std::size_t loggedBodyLimit = 400;
constexpr std::string_view unreadableBody = "읽을 수 없는 응답";

struct Block {
    std::string type;
    std::optional<std::string> text;
};

struct Reply {
    std::vector<Block> content;
    std::optional<std::string> stopReason;
};

// A missing or null `text` is accepted, since blocks of other types need not carry one; a missing
// `type` or a `text` that is not a string fails the block.
std::optional<Block> block(const nlohmann::json& value) {
    Block decoded;
    if (!value.is_object() || !WireJson::readRequired(value, "type", decoded.type) ||
        !WireJson::readOptional(value, "text", decoded.text)) {
        return std::nullopt;
    }
    return decoded;
}

// One undecodable block rejects the whole reply, so a summary is not built from part of an answer.
// A missing stop_reason passes here and is turned into `failed` by answer.
std::optional<Reply> reply(std::string_view data) {
    const auto document = WireJson::object(data);
    if (!document) {
        return std::nullopt;
    }
    Reply decoded;
    const auto content = document->find("content");
    if (content == document->end() || !content->is_array() ||
        !WireJson::readOptional(*document, "stop_reason", decoded.stopReason)) {
        return std::nullopt;
    }
    for (const auto& item : *content) {
        auto decodedBlock = block(item);
        if (!decodedBlock) {
            return std::nullopt;
        }
        decoded.content.push_back(std::move(*decodedBlock));
    }
    return decoded;
}

// The error message of a failure body, when the body is one.
std::optional<std::string> failureMessage(std::string_view data) {
    const auto document = WireJson::object(data);
    if (!document) {
        return std::nullopt;
    }
    const auto error = document->find("error");
    std::string message;
    if (error == document->end() || !error->is_object() ||
        !WireJson::readRequired(*error, "message", message)) {
        return std::nullopt;
    }
    return message;
}

SummaryOutcome answer(std::string_view data) {
    const auto decoded = reply(data);
    if (!decoded || !decoded->stopReason) {
        return SummaryOutcome::of(SummaryOutcome::Kind::failed);
    }
    // The refusal is checked before the text is looked at, so any text that comes with it is
    // dropped.
    if (*decoded->stopReason == "refusal") {
        return SummaryOutcome::of(SummaryOutcome::Kind::refused);
    }
    // An answer cut off at the token limit stops with "max_tokens" and fails here, so a truncated
    // text is not delivered as a summary.
    if (*decoded->stopReason != "end_turn") {
        return SummaryOutcome::of(SummaryOutcome::Kind::failed);
    }
    // Text blocks are joined without a separator: "Hel" and "lo" become "Hello". Blocks of other
    // types are skipped.
    std::string joined;
    for (const auto& item : decoded->content) {
        if (item.type == "text" && item.text) {
            joined += *item.text;
        }
    }
    // `text` is a view into `joined`, which is why the return below makes its own string. An
    // answer of nothing but white space counts as failed.
    const auto text = Text::trimmed(joined);
    if (text.empty()) {
        return SummaryOutcome::of(SummaryOutcome::Kind::failed);
    }
    return SummaryOutcome::summary(std::string(text));
}

// The top two bits of a UTF-8 continuation byte are 10: 0xB0 & 0xC0 is 0x80, while the lead byte
// 0xEA gives 0xC0.
bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string body(std::string_view system, std::string_view userMessage, SummaryModel model) {
    // ordered_json writes keys in insertion order, where plain nlohmann::json would sort them, so
    // the order of the assignments is the order sent.
    nlohmann::ordered_json message;
    message["role"] = "user";
    message["content"] = userMessage;

    nlohmann::ordered_json value;
    value["model"] = rawValue(model);
    value["system"] = system;
    value["messages"] = nlohmann::ordered_json::array({message});
    if (model == SummaryModel::sonnet) {
        value["fallbacks"] = "default";
    }
    value["max_tokens"] = 4000;
    // nlohmann reads a list of string-led pairs as an object, so this becomes {"effort":"low"}.
    value["output_config"] = {{"effort", "low"}};
    return WireJson::compact(value);
}

// Tests for the same model as the `fallbacks` member in body; a change to one condition concerns
// the other.
std::optional<std::string_view> betaHeader(SummaryModel model) {
    if (model == SummaryModel::sonnet) {
        return sonnetBeta;
    }
    return std::nullopt;
}

std::vector<HttpHeader> headers(SummaryModel model, std::string_view key) {
    std::vector<HttpHeader> list{
        {"Content-Type", "application/json"},
        {"x-api-key", std::string(key)},
        {"anthropic-version", std::string(apiVersion)},
    };
    if (const auto beta = betaHeader(model)) {
        list.push_back({"anthropic-beta", std::string(*beta)});
    }
    return list;
}

SummaryOutcome outcome(int status, std::string_view data) {
    using Kind = SummaryOutcome::Kind;
    if (status == 200) {
        return answer(data);
    }
    // A 400 covers both an empty balance and a malformed request, and the error message alone
    // tells them apart.
    if (status == 400) {
        return SummaryOutcome::of(isCreditExhausted(data) ? Kind::outOfCredit : Kind::failed);
    }
    if (status == 401 || status == 403) {
        return SummaryOutcome::of(Kind::keyRejected);
    }
    // Takes 429 and everything from 500 up; what remains, such as 404, ends as `failed`.
    if (WireJson::isBusyStatus(status)) {
        return SummaryOutcome::of(Kind::busy);
    }
    return SummaryOutcome::of(Kind::failed);
}

// A body that is not the expected error object has no message and gives false.
bool isCreditExhausted(std::string_view data) {
    const auto message = failureMessage(data);
    return message && Text::localizedContainsIgnoringCase(*message, "credit balance");
}

std::string loggedBody(std::string_view data) {
    std::size_t cut = std::min(data.size(), loggedBodyLimit);
    if (cut < data.size()) {
        // A UTF-8 character has at most three continuation bytes: back off to its first byte so that the
        // excerpt ends before the character the cut would split.
        std::size_t start = cut;
        // With 399 ASCII bytes followed by a Hangul syllable, `cut` is 400 and data[400] is a
        // continuation byte; `start` backs off to the lead byte at 399, which becomes the cut. If
        // data[400] begins a character, the loop does not run and all 400 bytes stay.
        while (start > 0 && cut - start < 3 && isContinuationByte(data[start])) {
            --start;
        }
        if (!isContinuationByte(data[start])) {
            cut = start;
        }
    }
    const auto excerpt = data.substr(0, cut);
    // validUtf8 returns well-formed input unchanged, so any difference means a malformed sequence.
    if (Text::validUtf8(excerpt) != excerpt) {
        return std::string(unreadableBody);
    }
    return std::string(excerpt);
}

std::string statusLogMessage(int status, std::string_view data) {
    return "Claude 응답 " + std::to_string(status) + ": " + loggedBody(data);
}

// Logs the size alone, so none of the user's text from a 200 response reaches the log.
std::string unreadableLogMessage(std::size_t byteCount) {
    return "Claude 응답을 읽지 못했다: " + std::to_string(byteCount) + "바이트";
}

} // namespace wordlark::SummaryWire
