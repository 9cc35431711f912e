#pragma once

#include "vocabulary/vocabulary.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// The text of a vocabulary file could not be turned into entries; what() says where and why.
class VocabularyDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace VocabularyCodec {

// The compact JSON array of the entries, keys "term" then "heardAs". Invalid UTF-8 becomes U+FFFD, so
// encoding never fails.
std::string encode(const std::vector<VocabularyEntry>& entries);

// The entries of a JSON array of objects whose "term" (string) and "heardAs" (array of strings) are both
// required; other keys are ignored. Anything else (bad JSON, invalid UTF-8, a missing or wrongly typed
// field) fails the whole text with VocabularyDecodeError.
std::vector<VocabularyEntry> decode(std::string_view json);

} // namespace VocabularyCodec

} // namespace wordlark
