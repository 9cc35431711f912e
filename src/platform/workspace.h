#pragma once

#include <QUrl>
#include <memory>

namespace wordlark {

// The desktop's handling of addresses and files.
class Workspace {
public:
    virtual ~Workspace() = default;
    // Opens the address with the application the desktop chose for it; false when nothing opened it.
    virtual bool openAddress(const QUrl& address) = 0;
};

std::unique_ptr<Workspace> makeSystemWorkspace();

} // namespace wordlark
