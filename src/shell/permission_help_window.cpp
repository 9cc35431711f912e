/*
 * Ties one help model to one reusable window: a new topic updates the page and the title, and
 * dismissing the page hides the window.
 */
#include "shell/permission_help_window.h"

namespace wordlark {

// The window's initialiser reads model_, so model_ must stay declared before window_.
PermissionHelpWindow::PermissionHelpWindow(QQmlEngine& engine, Log& log)
    : window_(engine, log, QStringLiteral("PermissionHelpView"),
              {{QStringLiteral("model"), QVariant::fromValue(&model_)}}, model_.title(), QSize(520, 440)) {
    QObject::connect(&model_, &PermissionHelpModel::dismissed, &model_, [this] { window_.hide(); });
}

void PermissionHelpWindow::show(PermissionHelp topic) {
    model_.setTopic(topic);
    window_.setTitle(model_.title());
    window_.show();
}

} // namespace wordlark
