#pragma once

#include "app/common/menu_content.h"
#include "app/dictation/recording_model.h"
#include "app/home/main_model.h"
#include "platform/pasteboard.h"
#include "platform/system_settings.h"
#include "platform/workspace.h"

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <string_view>

namespace wordlark {

// The tray icon and its menu, both following the recording model: the icon shows whether dictation can
// work, the menu what it is doing, its problem with the actions that fix it, the last results, and the ways
// into the main window, the update check and quitting. Main thread.
class Tray : public QObject {
    Q_OBJECT

public:
    // An action left empty does nothing, except quit.
    struct Actions {
        // Shows the main window on a section.
        std::function<void(MainModel::Section)> open;
        // The user asks for a newer version.
        std::function<void()> checkForUpdates;
        // Ends the program; the application's quit when left empty.
        std::function<void()> quit;
    };

    // The ports must outlive the tray.
    Tray(RecordingModel& model, Pasteboard& pasteboard, Workspace& workspace, SystemSettings& systemSettings,
         Actions actions, QObject* parent = nullptr);

    // Puts the icon into the desktop's tray; false where the desktop has none (the program runs on, and a
    // second launch shows its main window).
    bool show();

    QMenu& menu() { return menu_; }
    const QSystemTrayIcon& icon() const { return icon_; }

    // The icon image for a label's icon name: the program's own artwork or the symbol of a missing
    // permission, in one light colour on a dark rim.
    static QIcon image(std::string_view name);

private:
    MenuContent::State state() const;
    // The menu is rebuilt after the change that asked for it is done, never under a running action.
    void scheduleRebuild();
    void rebuild();
    void refreshIcon();
    void perform(MenuContent::Action action);
    void copyAgain(const OptionalText& text);

    RecordingModel& model_;
    Pasteboard& pasteboard_;
    Workspace& workspace_;
    SystemSettings& systemSettings_;
    Actions actions_;
    QMenu menu_;
    QSystemTrayIcon icon_;
    bool rebuildPending_ = false;
};

} // namespace wordlark
