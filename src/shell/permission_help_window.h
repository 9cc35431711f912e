#pragma once

#include "app/setup/permission_help_model.h"
#include "platform/log.h"
#include "platform/permission_help.h"
#include "shell/view_window.h"

#include <QQmlEngine>

namespace wordlark {

// Our own page for a permission that has no settings page on this system; the system-settings port shows it
// for those permissions' addresses. One window, showing the last topic asked for.
class PermissionHelpWindow {
public:
    PermissionHelpWindow(QQmlEngine& engine, Log& log);

    void show(PermissionHelp topic);

    PermissionHelpModel& model() { return model_; }
    ViewWindow& window() { return window_; }

private:
    PermissionHelpModel model_;
    ViewWindow window_;
};

} // namespace wordlark
