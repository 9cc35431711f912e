// Vocabulary::correct on random text with random entries. The input holds the entries, one a line as
// "term<TAB>heard-as<TAB>heard-as...", then an empty line, then the text; without an empty line the whole
// input is the text and the built-in entries correct it. Valid UTF-8 in must give valid UTF-8 out; other
// bytes may pass through as they came, since the recogniser's texts are made valid before they are corrected.

#include "fuzz_check.h"
#include "vocabulary/vocabulary.h"

#include <algorithm>

using namespace wordlark;

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytes(data, size);
    const std::size_t blank = input.find("\n\n");
    std::vector<VocabularyEntry> entries;
    std::string_view text = input;
    if (blank == std::string_view::npos) {
        entries = Vocabulary::defaults();
    } else {
        text = input.substr(blank + 2);
        for (const std::string_view line : split(input.substr(0, blank), '\n')) {
            const std::vector<std::string_view> fields = split(line, '\t');
            entries.push_back({std::string(fields[0]), {fields.begin() + 1, fields.end()}});
        }
    }

    const std::string corrected = Vocabulary::correct(text, entries);

    const bool validInput =
        fuzz::isValidUtf8(text) && std::all_of(entries.begin(), entries.end(), [](const auto& e) {
            return fuzz::isValidUtf8(e.term) &&
                   std::all_of(e.heardAs.begin(), e.heardAs.end(), fuzz::isValidUtf8);
        });
    if (validInput) {
        fuzz::require(fuzz::isValidUtf8(corrected), "correcting valid UTF-8 gives valid UTF-8");
    }
    return 0;
}
