#pragma once

#include "platform/audio_device.h"

#include <optional>
#include <span>
#include <string_view>

namespace wordlark::AudioInputs {

// The first input with `id`; none when no id is given or the device is not in the list (unplugged),
// which callers take as the system default input.
std::optional<AudioInput> find(std::optional<std::string_view> id, std::span<const AudioInput> inputs);

} // namespace wordlark::AudioInputs
