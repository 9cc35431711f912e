#pragma once

namespace wordlark {

// The systems whose settings, places and words the screens name differently: the texts take one as a
// value so that every wording stays testable on any machine.
enum class OperatingSystem { macOS, linuxDesktop };

// The system this program is built for; the screens word themselves for it.
#if defined(__APPLE__)
inline constexpr OperatingSystem thisSystem = OperatingSystem::macOS;
#else
inline constexpr OperatingSystem thisSystem = OperatingSystem::linuxDesktop;
#endif

} // namespace wordlark
