/*
 * Converts vocabulary entries to JSON text and back. Encoding builds an array of two-key objects
 * in list order. Decoding parses the text, checks that it is an array, and then checks each
 * element before copying its strings. Problems found on the way in are thrown as one error type,
 * so no partial list is returned.
 */
#include "vocabulary/vocabulary_codec.h"

#include <nlohmann/json.hpp>

namespace wordlark::VocabularyCodec {

namespace {

using Json = nlohmann::ordered_json;

// `index` counts from zero. This must never return: decodeEntry() uses its iterators right after a
// failed check would have called it.
[[noreturn]] void fail(std::size_t index, std::string_view problem) {
    throw VocabularyDecodeError("vocabulary entry " + std::to_string(index) + " " + std::string(problem));
}

VocabularyEntry decodeEntry(const Json& object, std::size_t index) {
    if (!object.is_object()) {
        fail(index, "is not an object");
    }
    const auto term = object.find("term");
    if (term == object.end() || !term->is_string()) {
        fail(index, "has no \"term\" string");
    }
    const auto heardAs = object.find("heardAs");
    if (heardAs == object.end() || !heardAs->is_array()) {
        fail(index, "has no \"heardAs\" array");
    }
    VocabularyEntry entry{term->get<std::string>(), {}};
    entry.heardAs.reserve(heardAs->size());
    for (const Json& form : *heardAs) {
        if (!form.is_string()) {
            fail(index, "has a \"heardAs\" form that is not a string");
        }
        entry.heardAs.push_back(form.get<std::string>());
    }
    return entry;
}

} // namespace

std::string encode(const std::vector<VocabularyEntry>& entries) {
    Json array = Json::array();
    for (const VocabularyEntry& entry : entries) {
        Json object = Json::object();
        // The ordered JSON type writes keys in the order of insertion, so swapping these lines
        // would change the file text.
        object["term"] = entry.term;
        object["heardAs"] = entry.heardAs;
        array.push_back(std::move(object));
    }
    // -1 keeps the output on one line, and `false` leaves non-ASCII text such as Hangul unescaped.
    return array.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<VocabularyEntry> decode(std::string_view json) {
    Json document;
    try {
        // The library's own exception is turned into VocabularyDecodeError, so callers need not
        // know the JSON library.
        document = Json::parse(json);
    } catch (const Json::exception& error) {
        throw VocabularyDecodeError(std::string("vocabulary is not valid JSON: ") + error.what());
    }
    if (!document.is_array()) {
        throw VocabularyDecodeError("vocabulary is not a JSON array");
    }
    std::vector<VocabularyEntry> entries;
    entries.reserve(document.size());
    for (std::size_t index = 0; index < document.size(); ++index) {
        entries.push_back(decodeEntry(document[index], index));
    }
    return entries;
}

} // namespace wordlark::VocabularyCodec
