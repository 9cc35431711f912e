#pragma once

// The exchange with the Anthropic Messages API for the Claude models: the request body and headers, and
// the reading of the answer, kept free of the network so that every answer can be tested.

#include "summary/summary_types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

namespace SummaryWire {

inline constexpr std::string_view path = "/v1/messages";
inline constexpr std::string_view apiVersion = "2026-10-21";

// Compact JSON with the keys model, system, messages, fallbacks (Sonnet only), max_tokens, output_config.
std::string body(std::string_view system, std::string_view userMessage, SummaryModel model);

std::optional<std::string_view> betaHeader(SummaryModel model);

// In sending order. The list carries the API key: never log it.
std::vector<HttpHeader> headers(SummaryModel model, std::string_view key);

SummaryOutcome outcome(int status, std::string_view data);

// True when an error body says the account's credit balance is too low.
bool isCreditExhausted(std::string_view data);

// What a log line may show of a response body: at most its first 400 bytes, or a fixed note when they are
// not valid UTF-8. A cut never splits a character; it ends before the character it would split.
std::string loggedBody(std::string_view data);

// Log lines of a failed call: a status other than 200, and a 200 whose body could not be read.
std::string statusLogMessage(int status, std::string_view data);
std::string unreadableLogMessage(std::size_t byteCount);

} // namespace SummaryWire

} // namespace wordlark
