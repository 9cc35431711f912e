#pragma once

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// What a process holds, read from /proc: for the soak and idle-cost benchmarks.
namespace wordlark::bench {

// A number after `key` in a /proc status file ("VmRSS:\t  51200 kB"), or none.
inline std::optional<long> statusField(const std::filesystem::path& status, std::string_view key) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ':') {
            continue;
        }
        const std::size_t first = line.find_first_of("0123456789", key.size());
        if (first == std::string::npos) {
            return std::nullopt;
        }
        long value = 0;
        std::from_chars(line.data() + first, line.data() + line.size(), value);
        return value;
    }
    return std::nullopt;
}

inline int entriesIn(const std::filesystem::path& folder) {
    int count = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++count;
    }
    return count;
}

// The fields of /proc/<pid>/stat after the command name, which may itself hold spaces and parentheses:
// fields()[0] is the state (field 3), fields()[1] the parent (field 4), and so on.
inline std::string statFieldsAfterName(const std::filesystem::path& stat) {
    std::ifstream in(stat);
    std::string line;
    std::getline(in, line);
    const std::size_t close = line.rfind(')');
    return close == std::string::npos ? std::string() : line.substr(close + 2);
}

// Processes whose parent is `parent`, running or zombie.
inline int childrenOf(pid_t parent) {
    int count = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string fields = statFieldsAfterName(it->path() / "stat");
        pid_t ppid = 0;
        const std::size_t space = fields.find(' ');
        if (space == std::string::npos) {
            continue;
        }
        std::from_chars(fields.data() + space + 1, fields.data() + fields.size(), ppid);
        if (ppid == parent) {
            ++count;
        }
    }
    return count;
}

} // namespace wordlark::bench
