#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace wordlark {

// A multilingual whisper model in ggml form that hears Korean.
struct SpeechModelInfo {
    // The catalogue's name, such as "large-v3-turbo-q5_0"; also what the setting stores.
    std::string_view name;
    // The size the download is expected to have, for display and the free-space check; the exact size
    // comes with the download.
    std::int64_t approximateBytes = 0;
    // The SHA-1 of the whole file, lower-case hex.
    std::string_view sha1;

    // "ggml-<name>.bin", the name of the file in the models folder and on the download server.
    std::string fileName() const;
};

namespace SpeechModelCatalogue {

// Every model, in order of preference; the first is the default.
std::span<const SpeechModelInfo> models();

const SpeechModelInfo& defaultModel();

// The model of `name`, none for a name the catalogue does not have.
const SpeechModelInfo* find(std::string_view name);

// The model the setting names, or the default for a name the catalogue does not have.
const SpeechModelInfo& chosen(std::string_view name);

// The model to hear with: the chosen one when it is installed, otherwise the first installed one in order
// of preference; none when no model is installed.
const SpeechModelInfo* choose(std::string_view chosen,
                              const std::function<bool(const SpeechModelInfo&)>& installed);

} // namespace SpeechModelCatalogue

} // namespace wordlark
