// The vocabulary file as found on disk: whatever decodes must read back unchanged after a save.

#include "fuzz_check.h"
#include "vocabulary/vocabulary_codec.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::requireRoundTrip<VocabularyDecodeError>(
        fuzz::bytes(data, size), VocabularyCodec::decode, VocabularyCodec::encode,
        [](std::vector<VocabularyEntry> entries) { return entries; });
    return 0;
}
