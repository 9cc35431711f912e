#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace wordlark {

// A running process of this program.
struct RunningCopy {
    std::int32_t processIdentifier = 0;
    // None when the system does not tell.
    std::optional<std::chrono::system_clock::time_point> launchDate;

    bool operator==(const RunningCopy&) const = default;
};

// The copies of this program that run for the same user.
class RunningCopies {
public:
    virtual ~RunningCopies() = default;
    // This process.
    virtual RunningCopy current() const = 0;
    // Every other running copy, in no particular order; ended processes are left out.
    virtual std::vector<RunningCopy> others() const = 0;
};

} // namespace wordlark
