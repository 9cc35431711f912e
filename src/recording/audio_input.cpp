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

std::size_t std::hash<wordlark::AudioInput>::operator()(const wordlark::AudioInput& input) const noexcept {
    const std::size_t idHash = std::hash<std::string>{}(input.id);
    const std::size_t nameHash = std::hash<std::string>{}(input.name);
    // boost::hash_combine's mixing, so that swapping id and name changes the hash.
    return idHash ^
           (nameHash + static_cast<std::size_t>(0x9e3779b97f4a7c15ULL) + (idHash << 6) + (idHash >> 2));
}
