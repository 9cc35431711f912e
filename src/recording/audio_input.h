#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wordlark {

// A capture device: its unique id (what the "audioInputID" setting stores) and its name for display.
struct AudioInput {
    std::string id;
    std::string name;

    bool operator==(const AudioInput&) const = default;
};

enum class MicrophoneAccess { granted, denied, undetermined };

namespace AudioInputs {

// The first input with `id`; none when no id is given or the device is not in the list (unplugged),
// which callers take as the system default input.
std::optional<AudioInput> find(std::optional<std::string_view> id, std::span<const AudioInput> inputs);

} // namespace AudioInputs

} // namespace wordlark

template <>
struct std::hash<wordlark::AudioInput> {
    std::size_t operator()(const wordlark::AudioInput& input) const noexcept;
};
