#pragma once

#include "platform/running_copies.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::Proc {

// What the program reads of a /proc/<pid>/stat line.
struct ProcessStat {
    char state = '?';
    // Clock ticks from boot to the process's start.
    std::uint64_t startTicks = 0;

    bool operator==(const ProcessStat&) const = default;
};

// None when the line is not a stat line. The command name in parentheses may hold spaces and parentheses.
std::optional<ProcessStat> parseStat(std::string_view line);

// Where a symbolic link points; none when it cannot be read.
std::optional<std::string> linkTarget(const std::string& path);

// The value of `name` among the NUL-separated entries of a /proc/<pid>/environ file.
std::optional<std::string> environmentValue(std::string_view environ, std::string_view name);

// The file name of an executable path as /proc/<pid>/exe names it; a file replaced since it was started is
// marked " (deleted)", which is not part of its name.
std::string executableName(std::string_view path);

// This process, as /proc tells it.
RunningCopy self(const std::string& procFolder);

// The running processes under `procFolder` owned by this user whose executable has the file name
// `executable` and whose HOME is `home`, except this process itself; zombies are left out.
std::vector<RunningCopy> copiesOf(const std::string& procFolder, const std::string& executable,
                                  const std::string& home);

} // namespace wordlark::Proc
