#pragma once

#include <string_view>

namespace wordlark {

// The one identifier of this program: log subsystem, keychain service, autostart entry, desktop file, and the
// identifier the delivery rules compare with the frontmost application's.
inline constexpr std::string_view appIdentifier = "app.wordlark.Wordlark";

} // namespace wordlark
