#pragma once

#include <string>
#include <string_view>

namespace wordlark::DeliveryText {

// `text` without the control characters that would act instead of being read where it is delivered: the C0
// controls other than tab and line feed (so ESC, which can end a terminal's bracketed paste early, and ^C),
// DEL, and the C1 code points U+0080 to U+009F. Everything else, invalid UTF-8 included, stays as it is.
std::string withoutControls(std::string_view text);

} // namespace wordlark::DeliveryText
