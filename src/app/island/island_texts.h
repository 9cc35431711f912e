#pragma once

#include "app/dictation/dictation_outcome.h"

#include <string>
#include <string_view>

namespace wordlark::IslandTexts {

// What a screen reader says for the recording bar: "듣는 중 " and the elapsed time.
std::string listeningLabel(std::string_view elapsed);
// ... for the finishing bar.
inline constexpr std::string_view finishingLabel = "다듬는 중";
// The result card's close button.
inline constexpr std::string_view closeLabel = "닫기";

// The result card's lines.
struct Card {
    std::string text;
    // A delivered text has a footer group (check mark, caption, note); a notice has only its message.
    bool delivered = false;
    bool checkMark = false;
    std::string caption;
    // "· " and the note, empty without a note.
    std::string noteLine;
    bool operator==(const Card&) const = default;
};

Card card(const ResultContent& content);

} // namespace wordlark::IslandTexts
