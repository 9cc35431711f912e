// The history file as found on disk: whatever decodes must encode to a text that decodes to the same
// entries (dates keep whole seconds), or the next save would spoil the file.

#include "fuzz_check.h"
#include "history/history_codec.h"

using namespace wordlark;

namespace {

// A save keeps whole seconds of each date.
std::vector<HistoryEntry> saved(std::vector<HistoryEntry> entries) {
    for (HistoryEntry& entry : entries) {
        entry.date = std::chrono::floor<std::chrono::seconds>(entry.date);
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::requireRoundTrip<HistoryDecodeError>(fuzz::bytes(data, size), HistoryCodec::decode,
                                               HistoryCodec::encode, saved);
    return 0;
}
