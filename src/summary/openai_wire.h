#pragma once

// The exchange with the OpenAI Responses API for GPT-6 Luna: the request body and headers, and the reading
// of the answer, kept free of the network so that every answer can be tested.

#include "summary/summary_types.h"
#include "summary/summary_wire.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::OpenAIWire {

inline constexpr std::string_view path = "/v1/responses";

// Error types or codes that mean the account has run out of credit (exact, case-sensitive).
inline constexpr std::array<std::string_view, 6> quotaCodes{
    "insufficient_quota",           "credit_balance_exhausted",     "organization_spend_limit_exceeded",
    "project_spend_limit_exceeded", "api_key_spend_limit_exceeded", "organization_usage_limit_exceeded",
};

// Compact JSON with the keys model, instructions, input, reasoning, store, max_output_tokens.
std::string body(std::string_view instructions, std::string_view input, SummaryModel model);

// In sending order. The list carries the API key: never log it.
std::vector<HttpHeader> headers(std::string_view key);

SummaryOutcome outcome(int status, std::string_view data);

// True when an error body's type or code is one of the quota codes.
bool isQuotaExhausted(std::string_view data);

// Log lines of a failed call: a status other than 200, and a 200 whose body could not be read.
std::string statusLogMessage(int status, std::string_view data);
std::string unreadableLogMessage(std::size_t byteCount);

} // namespace wordlark::OpenAIWire
