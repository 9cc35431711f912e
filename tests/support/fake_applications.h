#pragma once

#include "platform/applications.h"

#include <vector>

namespace wordlark::fakes {

// The installed applications are whatever the test lists; `reads` counts the scans. An icon is its own file.
class FakeApplications final : public Applications {
public:
    std::vector<InstalledApplication> installed() const override {
        ++reads;
        return applications;
    }
    std::string iconFile(const std::string& icon) const override { return icon; }

    std::vector<InstalledApplication> applications;
    mutable int reads = 0;
};

} // namespace wordlark::fakes
