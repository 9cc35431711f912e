#pragma once

#include "app/common/menu_model.h"

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string_view>

namespace wordlark {

// The tray icon and its menu, both following the recording model: the icon shows whether dictation can work,
// the menu is the program's menu. A desktop may have no tray at the start (one started at login can come
// before the panel) or at all: the icon shows as soon as a tray appears, and until then the main window
// offers the menu. Main thread.
class Tray : public QObject {
    Q_OBJECT

public:
    struct Options {
        // Whether the desktop has a tray for the icon now.
        std::function<bool()> trayAvailable = QSystemTrayIcon::isSystemTrayAvailable;
        // How often a desktop without a tray is asked again.
        std::chrono::milliseconds lookAgainEvery = std::chrono::seconds(3);
    };

    // The menu model must outlive the tray.
    Tray(MenuModel& menu, Options options, QObject* parent = nullptr);
    explicit Tray(MenuModel& menu) : Tray(menu, Options{}) {}

    // Puts the icon into the desktop's tray; false where the desktop has none yet, and then the icon shows
    // when one appears (`appeared`).
    bool start();

    QMenu& menu() { return menu_; }
    const QSystemTrayIcon& icon() const { return icon_; }

    // The icon image for a label's icon name: the program's own artwork or the symbol of a missing
    // permission, in one light colour on a dark rim.
    static QIcon image(std::string_view name);

signals:
    // A tray appeared after the start and shows the icon now.
    void appeared();

private:
    void showIcon();
    void lookAgain();
    void rebuild();
    void refreshIcon();

    MenuModel& model_;
    Options options_;
    QMenu menu_;
    QSystemTrayIcon icon_;
    QTimer lookAgain_;
};

} // namespace wordlark
