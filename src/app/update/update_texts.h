#pragma once

#include "platform/software_update.h"

#include <string>
#include <string_view>

namespace wordlark::UpdateTexts {

// The update window's title.
inline constexpr std::string_view title = "새 버전 확인";
inline constexpr std::string_view openDownloadTitle = "내려받는 곳 열기";
inline constexpr std::string_view closeTitle = "닫기";

// The first line of the window for a check's result.
std::string message(UpdateCheck::Result result, std::string_view offeredVersion);

// The line under it; `currentVersion` is the running program's.
std::string detail(UpdateCheck::Result result, std::string_view currentVersion);

// When the browser could not be opened, the address is given to the user to open.
std::string openFailed(std::string_view address);

} // namespace wordlark::UpdateTexts
