#pragma once

#include "platform/permission_help.h"

#include <string>
#include <string_view>
#include <vector>

namespace wordlark::PermissionHelpTexts {

// One block of the page: a paragraph, or a command to type into a terminal (shown so it can be copied).
struct Block {
    enum class Kind { paragraph, command };
    Kind kind = Kind::paragraph;
    std::string text;
    bool operator==(const Block&) const = default;
};

inline constexpr std::string_view closeTitle = "닫기";

std::string title(PermissionHelp topic);
std::vector<Block> blocks(PermissionHelp topic);

} // namespace wordlark::PermissionHelpTexts
