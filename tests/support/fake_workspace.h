#pragma once

#include "platform/system_settings.h"
#include "platform/workspace.h"

#include <vector>

namespace wordlark::fakes {

// Records the addresses it was asked to open; `frontmost` plays the application in front.
class FakeWorkspace final : public Workspace {
public:
    bool openAddress(const QUrl& address) override {
        opened.push_back(address);
        return true;
    }
    std::optional<FrontmostApplication> frontmostApplication() const override { return frontmost; }

    std::vector<QUrl> opened;
    std::optional<FrontmostApplication> frontmost;
};

class FakeSystemSettings final : public SystemSettings {
public:
    bool open(const QUrl& address) override {
        opened.push_back(address);
        return true;
    }

    std::vector<QUrl> opened;
};

} // namespace wordlark::fakes
