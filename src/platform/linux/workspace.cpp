#include "platform/workspace.h"

#include <QDesktopServices>

namespace wordlark {

namespace {

class DesktopWorkspace final : public Workspace {
public:
    bool openAddress(const QUrl& address) override { return QDesktopServices::openUrl(address); }
};

} // namespace

std::unique_ptr<Workspace> makeSystemWorkspace() {
    return std::make_unique<DesktopWorkspace>();
}

} // namespace wordlark
