// The history file as found on disk: whatever decodes must encode to a text that decodes to the same
// entries (dates keep whole seconds), or the next save would spoil the file.

#include "fuzz_check.h"
#include "history/history_codec.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<HistoryEntry> entries;
    try {
        entries = HistoryCodec::decode(fuzz::bytes(data, size));
    } catch (const HistoryDecodeError&) {
        return 0;
    }
    const std::string encoded = HistoryCodec::encode(entries);
    fuzz::require(fuzz::isValidUtf8(encoded), "an encoded history is valid UTF-8");
    std::vector<HistoryEntry> again;
    try {
        again = HistoryCodec::decode(encoded);
    } catch (const HistoryDecodeError&) {
        fuzz::require(false, "an encoded history decodes");
    }
    for (HistoryEntry& entry : entries) {
        entry.date = std::chrono::floor<std::chrono::seconds>(entry.date);
    }
    fuzz::require(again == entries, "a history reads back as it was written");
    return 0;
}
