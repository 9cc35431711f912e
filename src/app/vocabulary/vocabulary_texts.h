#pragma once

#include "vocabulary/vocabulary.h"

#include <cstddef>
#include <string>

namespace wordlark::VocabularyTexts {

// The heard-as forms of a row joined with ", ", or "—" when there are none.
std::string heardAsLine(const VocabularyEntry& entry);

// The line above the list: the number of entries followed by "개".
std::string countLine(std::size_t count);

} // namespace wordlark::VocabularyTexts
