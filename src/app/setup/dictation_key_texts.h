#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wordlark::DictationKeyTexts {

// Where choosing the dictation key stands.
enum class Stage {
    // No keyboard can be read: nothing to listen to.
    unreadable,
    // Waiting for the next key.
    listening,
    // Showing the key in use, or the answer to the last key pressed while choosing.
    idle,
};

// What the key row says and offers: its detail, whether the detail warns, and its button's title.
struct Row {
    std::string detail;
    bool warning = false;
    std::string button;

    bool operator==(const Row&) const = default;
};

inline constexpr std::string_view title = "말하기 키";

// `key` is the key in use, `seen` whether it went down since the program started, `answer` the last key
// pressed while choosing (refused, or chosen and now the key in use).
Row row(Stage stage, std::string_view key, bool seen, const std::optional<std::string>& answer);

} // namespace wordlark::DictationKeyTexts
