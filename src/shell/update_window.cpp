/*
 * Shows the steps of an update check in one small window. Each check goes into the model that the
 * view was given, and the window is then shown or brought forward; the model's `dismissed` hides
 * it again.
 */
#include "shell/update_window.h"

#include "platform/linux/system.h"
#include "shell/build_info.h"

namespace wordlark {

// The view holds the address of `model_`, which is declared before `window_` and so is built first
// and destroyed last.
UpdateWindow::UpdateWindow(QQmlEngine& engine, Workspace& workspace, Log& log, std::string currentVersion)
    : model_(workspace, std::move(currentVersion)),
      window_(engine, log, QStringLiteral("UpdateView"),
              {{QStringLiteral("model"), QVariant::fromValue(&model_)}}, UpdateModel::title(),
              QSize(440, 170)) {
    QObject::connect(&model_, &UpdateModel::dismissed, &model_, [this] { window_.hide(); });
}

void UpdateWindow::present(const UpdateCheck& check) {
    model_.present(check);
    window_.show();
}

std::unique_ptr<SoftwareUpdate> makeProgramUpdater(UpdateWindow& window) {
    return makeSystemSoftwareUpdate(std::string(BuildInfo::updateFeed), std::string(BuildInfo::version),
                                    [&window](const UpdateCheck& check) { window.present(check); });
}

} // namespace wordlark
