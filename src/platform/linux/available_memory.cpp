/*
 * Scans the kernel's /proc/meminfo for the MemAvailable line and turns its kibibytes into bytes;
 * none when no such line is read.
 */
#include "platform/linux/system.h"

#include <fstream>
#include <string>

namespace wordlark {

std::optional<std::uint64_t> availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    while (meminfo >> key >> kibibytes >> unit) {
        if (key == "MemAvailable:") {
            return kibibytes * 1024;
        }
    }
    return std::nullopt;
}

} // namespace wordlark
