#pragma once

// What the system tells about capture devices and the microphone permission; the audio ports speak in these.

#include <cstddef>
#include <functional>
#include <string>

namespace wordlark {

// A capture device: its unique id (what the "audioInputID" setting stores) and its name for display.
struct AudioInput {
    std::string id;
    std::string name;

    bool operator==(const AudioInput&) const = default;
};

enum class MicrophoneAccess { granted, denied, undetermined };

} // namespace wordlark

template <>
struct std::hash<wordlark::AudioInput> {
    std::size_t operator()(const wordlark::AudioInput& input) const noexcept {
        const std::size_t idHash = std::hash<std::string>{}(input.id);
        const std::size_t nameHash = std::hash<std::string>{}(input.name);
        // boost::hash_combine's mixing, so that swapping id and name changes the hash.
        return idHash ^
               (nameHash + static_cast<std::size_t>(0x9e3779b97f4a7c15ULL) + (idHash << 6) + (idHash >> 2));
    }
};
