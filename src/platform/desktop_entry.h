#pragma once

#include "platform/applications.h"

#include <optional>
#include <string>
#include <string_view>

namespace wordlark::DesktopEntry {

// The desktop-file id of an entry from its path below an "applications" folder: the folders joined with
// "-", as in "kde/org.kde.dolphin.desktop" -> "kde-org.kde.dolphin.desktop".
std::string fileId(std::string_view relativePath);

// The application an entry's text describes, with the identifier the frontmost-application port reports
// for it: its StartupWMClass, else the desktop-file id without ".desktop". None for an entry that is not an
// application, has no name or is marked Hidden. The name is Name[ko_KR], else Name[ko], else Name; the icon
// is the Icon value as written.
std::optional<InstalledApplication> parse(std::string_view text, std::string_view desktopFileId);

} // namespace wordlark::DesktopEntry
