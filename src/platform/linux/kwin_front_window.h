#pragma once

#include "platform/log.h"
#include "platform/workspace.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <optional>

namespace wordlark {

// The window in front on KDE Plasma's Wayland session, where only KWin knows it: a script loaded into KWin
// through its scripting interface reports the active window now and at every change, over D-Bus, to this
// object, which keeps the last report. Main thread.
class KWinFrontWindow final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.wordlark.Wordlark.FrontWindow")

public:
    // Loads the script from a file written into `scriptFolder` into the KWin of `connection` and starts it;
    // the window stays unknown until KWin reports. Failures are logged (category "paste") and leave it
    // unknown.
    KWinFrontWindow(QDBusConnection connection, const QString& scriptFolder, Log& log);
    // Unloads the script, which would otherwise keep reporting to a program that is gone.
    ~KWinFrontWindow() override;
    KWinFrontWindow(const KWinFrontWindow&) = delete;
    KWinFrontWindow& operator=(const KWinFrontWindow&) = delete;

    // The last window KWin reported: its process, and its desktop file name, else its window class. None
    // before the first report and while no window is active.
    std::optional<FrontmostApplication> front() const { return front_; }

    // The script's text: it reports to `service` at `path`, in KWin 5's terms and KWin 6's alike.
    static QString script(const QString& service, const QString& path);

public Q_SLOTS:
    // Called by the script in KWin; texts because KWin passes the script's numbers as floating point. Empty
    // texts: no window is active. Calls from anyone but KWin are ignored.
    Q_SCRIPTABLE void activated(const QString& processIdentifier, const QString& desktopFileName,
                                const QString& windowClass);

private:
    QDBusConnection connection_;
    Log& log_;
    // KWin's own name on the bus; reports from other senders are ignored.
    QString kwinName_;
    std::optional<FrontmostApplication> front_;
};

} // namespace wordlark
