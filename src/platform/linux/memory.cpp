/*
 * Steers how glibc's allocator returns freed memory to the kernel, and reads how much memory the
 * system has available.
 */
#include "platform/linux/system.h"

#include <fstream>
#include <malloc.h>
#include <string>

namespace wordlark {

void mapLargeAllocations() {
    // Setting the threshold by hand also stops glibc from raising it as large blocks are freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void trimFreedMemory() {
    malloc_trim(0);
}

std::optional<std::uint64_t> availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    while (meminfo >> key >> kibibytes >> unit) {
        if (key == "MemAvailable:") {
            // "MemAvailable: 2048 kB" gives 2097152 bytes.
            return kibibytes * 1024;
        }
    }
    return std::nullopt;
}

} // namespace wordlark
