/*
 * Parses a response into a JSON object, reads typed members from it, and writes requests as
 * compact text. Callers first get the document from object and then pass it, or an object nested
 * in it, to the read functions, which look members up through member and report a type mismatch by
 * returning false rather than by throwing.
 */
#include "summary/wire_json.h"

#include <cstdint>
#include <limits>

namespace wordlark::WireJson {

namespace {

// The member under `key`, or nothing when it is missing or null.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    // Points into `object`, so it is valid only while that document lives unchanged.
    return &*found;
}

} // namespace

std::optional<nlohmann::json> object(std::string_view data) {
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object
    // either, so the one test below covers both cases.
    auto parsed = nlohmann::json::parse(data, nullptr, false);
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

// On false, `out` keeps its earlier value.
bool readRequired(const nlohmann::json& object, std::string_view key, std::string& out) {
    const auto* value = member(object, key);
    if (value == nullptr || !value->is_string()) {
        return false;
    }
    out = value->get<std::string>();
    return true;
}

// True with an empty `out` means absent or null; false means a wrong type and leaves `out`
// untouched.
bool readOptional(const nlohmann::json& object, std::string_view key, std::optional<std::string>& out) {
    const auto* value = member(object, key);
    if (value == nullptr) {
        out.reset();
        return true;
    }
    if (!value->is_string()) {
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool readOptional(const nlohmann::json& object, std::string_view key, std::optional<bool>& out) {
    const auto* value = member(object, key);
    if (value == nullptr) {
        out.reset();
        return true;
    }
    if (!value->is_boolean()) {
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool readOptional(const nlohmann::json& object, std::string_view key, std::optional<int>& out) {
    const auto* value = member(object, key);
    if (value == nullptr) {
        out.reset();
        return true;
    }
    // Unsigned values come first because is_number_integer is true for them too, and reading
    // 18446744073709551615 as int64 would give -1 and pass the range check.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    // Floating-point numbers end here, even whole ones such as 3.0.
    return false;
}

std::string compact(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace wordlark::WireJson
