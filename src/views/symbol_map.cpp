/*
 * Translates symbol names into code points of the icon font through one table built at compile
 * time. codepoint() searches it and names() lists its keys, so a new row serves both without
 * further changes.
 */
#include "views/symbol_map.h"

#include <algorithm>
#include <array>
#include <utility>

namespace wordlark::SymbolMap {

namespace {

// Symbol names of the screens and the Material Icons glyphs drawn for them.
constexpr auto glyphs = std::to_array<std::pair<std::string_view, char32_t>>({
    {"character.book.closed", 0xea19},         // menu_book
    {"checkmark", 0xe5ca},                     // check
    {"checkmark.circle.fill", 0xe86c},         // check_circle
    {"chevron.down", 0xe5cf},                  // expand_more
    {"chevron.right", 0xe5cc},                 // chevron_right
    {"circle", 0xe836},                        // radio_button_unchecked
    {"clock", 0xe8b5},                         // schedule
    {"exclamationmark.triangle.fill", 0xe002}, // warning
    {"gearshape", 0xe8b8},                     // settings
    {"globe", 0xe894},                         // language
    {"house", 0xe88a},                         // home
    {"keyboard", 0xe312},                      // keyboard
    {"line.3.horizontal", 0xe5d2},             // menu
    {"magnifyingglass", 0xe8b6},               // search
    {"mic.fill", 0xe029},                      // mic
    {"mic.slash", 0xe02b},                     // mic_off
    {"minus.circle", 0xe15d},                  // remove_circle_outline
    {"sparkles", 0xe65f},                      // auto_awesome
    {"text.cursor", 0xe262},                   // text_fields
    {"trash", 0xe92e},                         // delete_outline
    {"wand.and.stars", 0xe663},                // auto_fix_high
    {"waveform", 0xe1b8},                      // graphic_eq
    {"xmark", 0xe5cd},                         // close
});

} // namespace

std::optional<char32_t> codepoint(std::string_view name) {
    // The search compares whole names, case included: "mic.fill" gives 0xe029, while "mic" finds
    // nothing. It goes from front to back, so the rows need no sorting, and of two rows with the
    // same name the first would win.
    const auto found =
        std::find_if(glyphs.begin(), glyphs.end(), [name](const auto& entry) { return entry.first == name; });
    if (found == glyphs.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The names come in table order. The views point into string literals, so they stay valid for the
// whole run of the program, and the caller owns just the vector.
std::vector<std::string_view> names() {
    std::vector<std::string_view> all;
    all.reserve(glyphs.size());
    for (const auto& [name, glyph] : glyphs) {
        all.push_back(name);
    }
    return all;
}

} // namespace wordlark::SymbolMap
