#pragma once

// Lenient reading of the answers of the polishing services: unknown keys are ignored, a null member
// counts as absent, and a member of the wrong type makes the record fail to decode.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wordlark::WireJson {

// The parsed document when `data` is one JSON object; nothing for any other input. Never throws.
std::optional<nlohmann::json> object(std::string_view data);

bool readRequired(const nlohmann::json& object, std::string_view key, std::string& out);
bool readOptional(const nlohmann::json& object, std::string_view key, std::optional<std::string>& out);
bool readOptional(const nlohmann::json& object, std::string_view key, std::optional<bool>& out);
bool readOptional(const nlohmann::json& object, std::string_view key, std::optional<int>& out);

// Compact JSON text; invalid UTF-8 in strings becomes U+FFFD instead of throwing.
std::string compact(const nlohmann::ordered_json& value);

// Status codes that mean the provider is overloaded or unreachable.
inline bool isBusyStatus(int status) {
    return status == 429 || status >= 500;
}

} // namespace wordlark::WireJson
