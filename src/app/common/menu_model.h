#pragma once

#include "app/common/menu_content.h"
#include "app/dictation/recording_model.h"
#include "app/home/main_model.h"
#include "platform/pasteboard.h"
#include "platform/system_settings.h"
#include "platform/workspace.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

namespace wordlark {

// The program's menu: its rows follow the recording model, and choosing one carries out its action. The tray
// shows it; the main window offers the same rows while the desktop shows no tray icon, so that nothing the
// menu does is out of reach. Main thread.
class MenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // One map per row, top to bottom: "kind" ("line", "item" or "separator"), "text", "action" (the name to
    // give choose, empty for lines and separators) and "shortcut" (empty for none).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // The main window carries the menu: no tray icon is shown.
    Q_PROPERTY(bool inWindow READ inWindow NOTIFY inWindowChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle CONSTANT)
    Q_PROPERTY(QString buttonHint READ buttonHint CONSTANT)
    Q_PROPERTY(QString quitShortcut READ quitShortcut CONSTANT)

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

    // The ports must outlive the model.
    MenuModel(RecordingModel& recording, Pasteboard& pasteboard, Workspace& workspace,
              SystemSettings& systemSettings, Actions actions, QObject* parent = nullptr);

    RecordingModel& recording() const { return recording_; }
    std::vector<MenuContent::Entry> entries() const;
    QVariantList rows() const;
    bool inWindow() const { return !trayShown_; }
    static QString buttonTitle();
    static QString buttonHint();
    static QString quitShortcut();

    // Whether the tray shows the icon (and with it the menu).
    void setTrayShown(bool shown);

    void perform(MenuContent::Action action);
    // Carries out the row's action named `action`; an unknown name does nothing.
    Q_INVOKABLE void choose(const QString& action);
    // The quit row's action, for its shortcut.
    Q_INVOKABLE void quit() { perform(MenuContent::Action::quit); }

signals:
    // After the change that caused it is done, never under a running action: a menu rebuilt from it never
    // takes away the row whose action is still running.
    void rowsChanged();
    void inWindowChanged();

private:
    void scheduleRowsChanged();
    void copyAgain(const OptionalText& text);

    RecordingModel& recording_;
    Pasteboard& pasteboard_;
    Workspace& workspace_;
    SystemSettings& systemSettings_;
    Actions actions_;
    bool trayShown_ = false;
    bool changePending_ = false;
};

} // namespace wordlark
