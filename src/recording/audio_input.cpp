/*
 * Looks up an audio input by exact id with a linear search and returns a copy, independent of the
 * list.
 */
#include "recording/audio_input.h"

#include <algorithm>

namespace wordlark::AudioInputs {

std::optional<AudioInput> find(std::optional<std::string_view> id, std::span<const AudioInput> inputs) {
    if (!id) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(inputs, *id, &AudioInput::id);
    if (found == inputs.end()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace wordlark::AudioInputs
