/*
 * Converts history entries to a JSON array and back. Encoding is lenient: it replaces what JSON
 * cannot hold, so one odd value does not block the rest. Decoding is strict: the first bad entry
 * throws HistoryDecodeError and no partial list is returned. The helpers carry the entry's index
 * and key along so that the error can name the exact place. Keys that decodeEntry() does not ask
 * for are ignored.
 */
#include "history/history_codec.h"

#include "history/internet_date.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace wordlark::HistoryCodec {

namespace {

using Json = nlohmann::ordered_json;

// The index counts from zero, so the second entry is reported as "history entry 1".
[[noreturn]] void fail(std::size_t index, std::string_view key, std::string_view problem) {
    throw HistoryDecodeError("history entry " + std::to_string(index) + ": \"" + std::string(key) + "\" " +
                             std::string(problem));
}

// The returned reference points into `object`, so it is valid only while the parsed document
// lives.
const Json& required(const Json& object, std::size_t index, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        fail(index, key, "is missing or null");
    }
    return *found;
}

std::string requiredString(const Json& object, std::size_t index, std::string_view key) {
    const Json& value = required(object, index, key);
    if (!value.is_string()) {
        fail(index, key, "is not a string");
    }
    return value.get<std::string>();
}

// Absent and null both mean no value, but a value of another type is still an error and is not
// dropped silently.
std::optional<std::string> optionalString(const Json& object, std::size_t index, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        fail(index, key, "is not a string");
    }
    return found->get<std::string>();
}

HistoryEntry decodeEntry(const Json& object, std::size_t index) {
    // Must come first: the lookups by key below rely on having an object.
    if (!object.is_object()) {
        throw HistoryDecodeError("history entry " + std::to_string(index) + " is not an object");
    }
    HistoryEntry entry;

    const std::optional<Uuid> id = Uuid::parse(requiredString(object, index, "id"));
    if (!id) {
        fail(index, "id", "is not a UUID");
    }
    entry.id = *id;

    const std::optional<std::chrono::system_clock::time_point> date =
        InternetDate::parse(requiredString(object, index, "date"));
    if (!date) {
        fail(index, "date", "is not an ISO 8601 date-time");
    }
    entry.date = *date;

    const Json& seconds = required(object, index, "seconds");
    // Accepts whole numbers as well as fractions, so 3 is read as 3.0.
    if (!seconds.is_number()) {
        fail(index, "seconds", "is not a number");
    }
    entry.seconds = seconds.get<double>();

    entry.transcript = requiredString(object, index, "transcript");
    entry.summary = optionalString(object, index, "summary");
    entry.modelName = optionalString(object, index, "modelName");
    entry.heard = optionalString(object, index, "heard");
    return entry;
}

} // namespace

std::string encode(const std::vector<HistoryEntry>& entries) {
    Json array = Json::array();
    for (const HistoryEntry& entry : entries) {
        // The ordered JSON type keeps the keys in the order they are assigned here, so moving
        // these lines changes the written text.
        Json object = Json::object();
        object["id"] = entry.id.string();
        object["date"] = InternetDate::format(entry.date);
        // A JSON number cannot be NaN or infinite; the writer would turn it into null, which no reader
        // accepts.
        object["seconds"] = std::isfinite(entry.seconds) ? entry.seconds : 0.0;
        object["transcript"] = entry.transcript;
        // An absent optional leaves its key out, while an empty string is written as "". decode()
        // therefore gives back the same distinction.
        if (entry.summary) {
            object["summary"] = *entry.summary;
        }
        if (entry.modelName) {
            object["modelName"] = *entry.modelName;
        }
        if (entry.heard) {
            object["heard"] = *entry.heard;
        }
        array.push_back(std::move(object));
    }
    // Writes one compact line and leaves Korean text unescaped. Bytes that are not valid UTF-8
    // become the replacement character; the default handler would throw and lose the whole
    // encoding.
    return array.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<HistoryEntry> decode(std::string_view json) {
    Json document;
    try {
        // The library's own exception is translated, so callers need to handle only
        // HistoryDecodeError for bad input. Empty input is not valid JSON and ends here too,
        // whereas "[]" gives an empty list.
        document = Json::parse(json);
    } catch (const Json::exception& error) {
        throw HistoryDecodeError(std::string("history is not valid JSON: ") + error.what());
    }
    if (!document.is_array()) {
        throw HistoryDecodeError("history is not a JSON array");
    }
    std::vector<HistoryEntry> entries;
    entries.reserve(document.size());
    for (std::size_t index = 0; index < document.size(); ++index) {
        entries.push_back(decodeEntry(document[index], index));
    }
    return entries;
}

} // namespace wordlark::HistoryCodec
