/*
 * Builds the vocabulary screen's small texts; the separator goes in only once the line has text,
 * so "a" and "b" give "a, b".
 */
#include "app/vocabulary/vocabulary_texts.h"

namespace wordlark::VocabularyTexts {

std::string heardAsLine(const VocabularyEntry& entry) {
    if (entry.heardAs.empty()) {
        return "—";
    }
    std::string line;
    for (const std::string& form : entry.heardAs) {
        if (!line.empty()) {
            line += ", ";
        }
        line += form;
    }
    return line;
}

std::string countLine(std::size_t count) {
    return std::to_string(count) + "개";
}

} // namespace wordlark::VocabularyTexts
