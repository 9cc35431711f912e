#include "support/tiny_whisper_model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace wordlark::fakes {

namespace {

void put(std::ofstream& out, std::int32_t value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// The UTF-8 form of a syllable of the Hangul block.
std::string syllable(int index) {
    const auto codePoint = static_cast<std::uint32_t>(0xAC00 + index % 11172);
    return {static_cast<char>(0xE0 | (codePoint >> 12)), static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
            static_cast<char>(0x80 | (codePoint & 0x3F))};
}

} // namespace

void writeTinyWhisperModel(const std::filesystem::path& file) {
    constexpr std::int32_t mels = 80;
    constexpr std::int32_t fftBins = 201;
    // The multilingual vocabulary's size; the ordinary tokens come before the end-of-text token.
    constexpr std::int32_t vocabulary = 51865;
    constexpr std::int32_t ordinaryTokens = 50257;
    // n_audio_ctx, n_audio_state, n_audio_head, n_audio_layer, n_text_ctx, n_text_state, n_text_head,
    // n_text_layer, n_mels, ftype (16-bit floats).
    constexpr std::array<std::int32_t, 10> dimensions{1500, 384, 6, 4, 448, 384, 6, 4, mels, 1};

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    put(out, 0x67676d6c);
    put(out, vocabulary);
    for (const std::int32_t dimension : dimensions) {
        put(out, dimension);
    }
    // Triangular filters spread evenly over the bins.
    put(out, mels);
    put(out, fftBins);
    for (int mel = 0; mel < mels; ++mel) {
        const float centre = static_cast<float>(mel + 1) * fftBins / (mels + 1);
        for (int bin = 0; bin < fftBins; ++bin) {
            const float weight = std::max(0.0F, 1.0F - std::abs(static_cast<float>(bin) - centre) / 2.5F);
            out.write(reinterpret_cast<const char*>(&weight), sizeof weight);
        }
    }
    put(out, ordinaryTokens);
    // The printable ASCII characters (the library looks up " "), then syllables, every other one starting a
    // word. The space is appended to rather than added: GCC 12 at -O3 takes `" " + string` for an
    // overlapping copy and fails the Release build.
    constexpr int ascii = 0x7F - 0x20;
    for (int token = 0; token < ordinaryTokens; ++token) {
        const std::string word = token < ascii    ? std::string(1, static_cast<char>(0x20 + token))
                                 : token % 2 == 0 ? std::string(" ").append(syllable(token - ascii))
                                                  : syllable(token - ascii);
        put(out, static_cast<std::int32_t>(word.size()));
        out.write(word.data(), static_cast<std::streamsize>(word.size()));
    }
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the test model " + file.string());
    }
}

} // namespace wordlark::fakes
