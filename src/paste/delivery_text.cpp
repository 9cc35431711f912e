#include "paste/delivery_text.h"

namespace wordlark::DeliveryText {

std::string withoutControls(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F) {
            continue;
        }
        // U+0080 to U+009F are C2 80 to C2 9F in UTF-8; C2 never continues another character.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                ++i;
                continue;
            }
        }
        kept.push_back(text[i]);
    }
    return kept;
}

} // namespace wordlark::DeliveryText
