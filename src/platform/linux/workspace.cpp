/*
 * Tells which application is in front and opens addresses through the desktop's own handler.
 * makeSystemWorkspace determines the source of the front window once, and frontmostApplication
 * then asks that same source at every call. The KWin object is made only for the KWin source.
 */
#include "platform/workspace.h"

#include "platform/app_identifier.h"
#include "platform/linux/foreign_toplevels.h"
#include "platform/linux/front_window_source.h"
#include "platform/linux/kwin_front_window.h"
#include "platform/linux/system.h"
#include "platform/linux/x11_display.h"
#include "platform/temporary_folder.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <unistd.h>

namespace wordlark {

namespace {

class DesktopWorkspace final : public Workspace {
public:
    DesktopWorkspace(FrontWindowSource source, std::unique_ptr<KWinFrontWindow> kwin)
        : source_(source), kwin_(std::move(kwin)) {}

    bool openAddress(const QUrl& address) override { return QDesktopServices::openUrl(address); }

    std::optional<FrontmostApplication> frontmostApplication() const override {
        switch (source_) {
        case FrontWindowSource::x11: {
            // Made for this one question and gone when it is answered; no connection is held
            // between calls.
            X11::Connection connection;
            return X11::activeApplication(connection);
        }
        case FrontWindowSource::kwin:
            // Null when its creation failed at start-up; no application is then reported.
            return kwin_ ? kwin_->front() : std::nullopt;
        case FrontWindowSource::foreignToplevels:
            // The list names no processes, and this program's windows go by another app id under XWayland.
            if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
                // The program answers for itself, with its own process id, and the compositor's
                // list is consulted only while the program is not active.
                return FrontmostApplication{static_cast<std::int32_t>(::getpid()),
                                            std::string(appIdentifier)};
            }
            return activeForeignToplevel();
        }
        return std::nullopt;
    }

private:
    FrontWindowSource source_;
    std::unique_ptr<KWinFrontWindow> kwin_;
};

} // namespace

std::unique_ptr<Workspace> makeSystemWorkspace(Log& log) {
    const FrontWindowSource source = currentFrontWindowSource();
    std::unique_ptr<KWinFrontWindow> kwin;
    if (source == FrontWindowSource::kwin) {
        // A file system error, such as no usable temporary folder, is logged and leaves kwin null.
        // The workspace is made all the same, so addresses can still be opened. Other exceptions
        // pass through to the caller.
        try {
            kwin = std::make_unique<KWinFrontWindow>(
                QDBusConnection::sessionBus(), QString::fromStdString(userTemporaryFolder().string()), log);
        } catch (const std::filesystem::filesystem_error& error) {
            Logger(log, "paste").error(std::string("KWin에 넣을 스크립트를 둘 곳이 없다: ") + error.what());
        }
    }
    return std::make_unique<DesktopWorkspace>(source, std::move(kwin));
}

} // namespace wordlark
