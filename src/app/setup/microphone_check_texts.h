#pragma once

#include "platform/audio_device.h"
#include "platform/operating_system.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace wordlark::MicrophoneCheckTexts {

// One entry of the microphone picker: what it shows and the input it chooses (none: the system's choice).
struct Entry {
    std::string label;
    std::optional<std::string> inputID;

    bool operator==(const Entry&) const = default;
};

// The system's choice (with the default input's name when there is one), the chosen input when it is
// unplugged, then every input.
std::vector<Entry> entries(const std::vector<AudioInput>& inputs,
                           const std::optional<std::string>& defaultInputName,
                           const std::optional<std::string>& unpluggedInputID, OperatingSystem system);

// The row of the entry that chooses `selectedInputID`; the system's choice when no entry does.
std::size_t selectedEntry(const std::vector<Entry>& entries,
                          const std::optional<std::string>& selectedInputID);

std::string listenButtonTitle(bool isListening);

// The line under the check: a failed start first, then an unplugged choice, then whether it listens.
std::string caption(bool listenFailed, bool unplugged, bool isListening, OperatingSystem system);

// The level as the bar's accessibility value: the whole percent (cut, not rounded), and that followed by
// "퍼센트". Levels outside 0…1 count as the nearest end.
int levelPercent(float level);
std::string levelValue(float level);

} // namespace wordlark::MicrophoneCheckTexts
