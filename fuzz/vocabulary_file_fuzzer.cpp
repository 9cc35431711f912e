// The vocabulary file as found on disk: whatever decodes must read back unchanged after a save.

#include "fuzz_check.h"
#include "vocabulary/vocabulary_codec.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<VocabularyEntry> entries;
    try {
        entries = VocabularyCodec::decode(fuzz::bytes(data, size));
    } catch (const VocabularyDecodeError&) {
        return 0;
    }
    const std::string encoded = VocabularyCodec::encode(entries);
    fuzz::require(fuzz::isValidUtf8(encoded), "an encoded vocabulary is valid UTF-8");
    std::vector<VocabularyEntry> again;
    try {
        again = VocabularyCodec::decode(encoded);
    } catch (const VocabularyDecodeError&) {
        fuzz::require(false, "an encoded vocabulary decodes");
    }
    fuzz::require(again == entries, "a vocabulary reads back as it was written");
    return 0;
}
