#pragma once

#include "history/uuid.h"

#include <chrono>
#include <optional>
#include <string>

namespace wordlark {

// One finished dictation as the history keeps it. Lists of entries are ordered newest first.
struct HistoryEntry {
    Uuid id;
    // When the result of the dictation was ready.
    std::chrono::system_clock::time_point date;
    // Length of the recording.
    double seconds = 0;
    // The transcript after vocabulary correction.
    std::string transcript;
    // The polished text; absent when the dictation was not polished.
    std::optional<std::string> summary;
    // Display name of the model that produced `summary`.
    std::optional<std::string> modelName;
    // The raw transcript, present only when vocabulary correction changed it.
    std::optional<std::string> heard;

    bool operator==(const HistoryEntry&) const = default;
};

} // namespace wordlark
