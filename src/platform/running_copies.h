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

// The processes under /proc of this user that run an executable of the same file name as this one with the
// same HOME (a copy with another HOME keeps other data, as another user's would). Launch dates come from
// their start times.
std::unique_ptr<RunningCopies> makeSystemRunningCopies();

} // namespace wordlark
