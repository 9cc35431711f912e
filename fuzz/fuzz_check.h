#pragma once

// What the fuzz targets demand beyond not crashing. A broken demand aborts, which libFuzzer records as a
// finding together with the input that caused it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wordlark::fuzz {

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void require(bool condition, const char* demand) {
    if (!condition) {
        std::fprintf(stderr, "fuzz demand broken: %s\n", demand);
        std::abort();
    }
}

// Well-formed UTF-8 by the table of the Unicode standard (no overlong forms, surrogates or values past
// U+10FFFF), written apart from the code under test so that it can judge that code.
inline bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const auto at = [&](std::size_t index) {
        return static_cast<unsigned char>(text[index]);
    };
    const auto within = [&](std::size_t index, unsigned char low, unsigned char high) {
        return index < text.size() && at(index) >= low && at(index) <= high;
    };
    while (i < text.size()) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            i += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF && within(i + 1, 0x80, 0xBF)) {
            i += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF &&
                   within(i + 1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) &&
                   within(i + 2, 0x80, 0xBF)) {
            i += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4 &&
                   within(i + 1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) &&
                   within(i + 2, 0x80, 0xBF) && within(i + 3, 0x80, 0xBF)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

// A data file as found on disk: whatever `decode` reads must encode to valid UTF-8 that reads back as
// `kept(entries)` (what a save keeps of them), or the next save would spoil the file. `decode` throws
// `DecodeError` for what it cannot read.
template <typename DecodeError, typename Entry, typename Kept>
void requireRoundTrip(std::string_view bytes, std::vector<Entry> (*decode)(std::string_view),
                      std::string (*encode)(const std::vector<Entry>&), Kept kept) {
    std::vector<Entry> entries;
    try {
        entries = decode(bytes);
    } catch (const DecodeError&) {
        return;
    }
    const std::string encoded = encode(entries);
    require(isValidUtf8(encoded), "an encoded file is valid UTF-8");
    std::vector<Entry> again;
    try {
        again = decode(encoded);
    } catch (const DecodeError&) {
        require(false, "an encoded file decodes");
    }
    require(again == kept(std::move(entries)), "a file reads back as it was written");
}

} // namespace wordlark::fuzz
