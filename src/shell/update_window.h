#pragma once

#include "app/update/update_model.h"
#include "platform/log.h"
#include "platform/software_update.h"
#include "platform/workspace.h"
#include "shell/view_window.h"

#include <QQmlEngine>
#include <memory>
#include <string>

namespace wordlark {

// The small window that answers "새 버전 확인…": the updater hands it each step of a check.
class UpdateWindow {
public:
    UpdateWindow(QQmlEngine& engine, Workspace& workspace, Log& log, std::string currentVersion);

    // Shows the window with the state of the check.
    void present(const UpdateCheck& check);

    UpdateModel& model() { return model_; }
    ViewWindow& window() { return window_; }

private:
    UpdateModel model_;
    ViewWindow window_;
};

// The program's updater: the feed address chosen when it was built and its version, showing what it finds in
// `window`, which must outlive it.
std::unique_ptr<SoftwareUpdate> makeProgramUpdater(UpdateWindow& window);

} // namespace wordlark
