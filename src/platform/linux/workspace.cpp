#include "platform/workspace.h"

#include "platform/linux/system.h"
#include "platform/linux/x11_display.h"

#include <QDesktopServices>

namespace wordlark {

namespace {

class DesktopWorkspace final : public Workspace {
public:
    bool openAddress(const QUrl& address) override { return QDesktopServices::openUrl(address); }

    std::optional<FrontmostApplication> frontmostApplication() const override {
        X11::Connection connection;
        return X11::activeApplication(connection);
    }
};

} // namespace

std::unique_ptr<Workspace> makeSystemWorkspace() {
    return std::make_unique<DesktopWorkspace>();
}

} // namespace wordlark
