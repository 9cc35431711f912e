/*
 * Turns an elapsed time and a dictation result into display strings; a notice keeps its text
 * alone, so its check mark, caption and note line stay unset.
 */
#include "app/island/island_texts.h"

namespace wordlark::IslandTexts {

std::string listeningLabel(std::string_view elapsed) {
    return "듣는 중 " + std::string(elapsed);
}

Card card(const ResultContent& content) {
    if (content.kind == ResultContent::Kind::notice) {
        return {content.text, false, false, {}, {}};
    }
    return {content.text, true, showsCheckMark(content.delivery), std::string(caption(content.delivery)),
            content.note ? "· " + *content.note : std::string()};
}

} // namespace wordlark::IslandTexts
