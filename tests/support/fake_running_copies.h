#pragma once

#include "platform/running_copies.h"

#include <vector>

namespace wordlark::fakes {

// This process and the other copies, as the test lists them.
class FakeRunningCopies final : public RunningCopies {
public:
    RunningCopy current() const override { return self; }
    std::vector<RunningCopy> others() const override { return listed; }

    RunningCopy self{4000, std::chrono::system_clock::time_point(std::chrono::seconds(1765000000))};
    std::vector<RunningCopy> listed;
};

} // namespace wordlark::fakes
