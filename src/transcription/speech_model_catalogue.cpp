/*
 * Holds the fixed list of speech models and answers lookups in it. Its order carries meaning: the
 * first entry is the default, and choose() falls back on the list from front to back. The
 * references and pointers given out point into this constant array and stay valid for the whole
 * run.
 */
#include "transcription/speech_model_catalogue.h"

#include <array>

namespace wordlark {

namespace {

constexpr std::int64_t mebibyte = 1024 * 1024;

// The figures of whisper.cpp's model table.
constexpr std::array catalogue{
    SpeechModelInfo{"large-v3-turbo-q5_0", 547 * mebibyte, "e050f7970618a659205450ad97eb95a18d69c9ee"},
    SpeechModelInfo{"large-v3-turbo", 1536 * mebibyte, "4af2b29d7ec73d781377bfd1758ca957a807e941"},
    SpeechModelInfo{"large-v3", 2970 * mebibyte, "ad82bf6a9043ceed055076d0fd39f5f186ff8062"},
    SpeechModelInfo{"medium", 1536 * mebibyte, "fd9727b6e1217c2f614f9b698455c4ffd82463b4"},
    SpeechModelInfo{"small", 466 * mebibyte, "55356645c2b361a969dfd0ef2c5a50d530afd8d5"},
    SpeechModelInfo{"base", 142 * mebibyte, "465707469ff3a37a2b9b8d8f89f2f99de7299dac"},
};

} // namespace

std::string SpeechModelInfo::fileName() const {
    // The name "small" becomes "ggml-small.bin".
    return "ggml-" + std::string(name) + ".bin";
}

namespace SpeechModelCatalogue {

std::span<const SpeechModelInfo> models() {
    return catalogue;
}

const SpeechModelInfo& defaultModel() {
    return catalogue.front();
}

const SpeechModelInfo* find(std::string_view name) {
    for (const SpeechModelInfo& model : catalogue) {
        // The comparison is exact, so a name in another case is not found.
        if (model.name == name) {
            return &model;
        }
    }
    return nullptr;
}

const SpeechModelInfo& chosen(std::string_view name) {
    const SpeechModelInfo* model = find(name);
    // Whether the model is installed plays no part here, unlike in choose().
    return model != nullptr ? *model : defaultModel();
}

const SpeechModelInfo* choose(std::string_view chosen,
                              const std::function<bool(const SpeechModelInfo&)>& installed) {
    // An unknown name and a model that is not installed are treated alike: both fall through to
    // the list.
    if (const SpeechModelInfo* model = find(chosen); model && installed(*model)) {
        return model;
    }
    for (const SpeechModelInfo& model : catalogue) {
        if (installed(model)) {
            return &model;
        }
    }
    return nullptr;
}

} // namespace SpeechModelCatalogue

} // namespace wordlark
