#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace wordlark::SymbolMap {

// The glyph of the symbol font that stands for a symbol name of the screens; none for an unknown name.
std::optional<char32_t> codepoint(std::string_view name);

// Every symbol name the screens use.
std::vector<std::string_view> names();

} // namespace wordlark::SymbolMap
