/*
 * Has KWin push the active window to this process instead of asking for it. The constructor finds
 * KWin on the bus, registers this object as the receiver, writes the script to disk and then has
 * KWin load and start it; the receiver must exist first, because the script sends a report as soon
 * as it runs. Each accepted report passes through activated, which replaces or clears front_. The
 * destructor takes back the registration and the script.
 */
#include "platform/linux/kwin_front_window.h"

#include "platform/app_identifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QSaveFile>
#include <unistd.h>

namespace wordlark {

namespace {

const QString kwinService = QStringLiteral("org.kde.KWin");
const QString scriptingPath = QStringLiteral("/Scripting");
const QString scriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString objectPath = QStringLiteral("/app/wordlark/Wordlark/FrontWindow");
// One copy of the script at a time: a copy left by an earlier run is unloaded before this one loads.
const QString pluginName = QStringLiteral("app.wordlark.Wordlark.frontWindow");

QDBusMessage scriptingCall(const QString& method, const QList<QVariant>& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kwinService, scriptingPath, scriptingInterface, method);
    call.setArguments(arguments);
    return call;
}

} // namespace

KWinFrontWindow::KWinFrontWindow(QDBusConnection connection, const QString& scriptFolder, Log& log)
    : connection_(std::move(connection)), log_(log) {
    Logger logger(log_, "paste");
    if (connection_.interface() != nullptr) {
        // This is the unique bus name of the owner, such as ":1.42". The bus puts that form of
        // name on messages as their sender, so activated could not compare against "org.kde.KWin".
        kwinName_ = connection_.interface()->serviceOwner(kwinService).value();
    }
    if (kwinName_.isEmpty()) {
        logger.error("세션 버스에 KWin이 없어 앞 창을 알 수 없다");
        return;
    }
    if (!connection_.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots)) {
        logger.error("KWin이 알려 줄 앞 창을 받을 곳을 D-Bus에 두지 못했다");
        return;
    }
    // QSaveFile writes to a temporary file and renames it on commit, so the final path does not
    // hold a half-written script. The commit must come before loadScript, which hands KWin just
    // the path.
    QSaveFile file(QDir(scriptFolder).filePath(QStringLiteral("front-window.js")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(script(connection_.baseService(), objectPath).toUtf8()) < 0 || !file.commit()) {
        logger.error("KWin에 넣을 스크립트를 쓰지 못했다: " + file.errorString().toStdString());
        return;
    }
    // One connection's calls reach KWin in the order they were sent, so the three need not wait for each
    // other; only the loading's answer tells whether it worked.
    connection_.asyncCall(scriptingCall(QStringLiteral("unloadScript"), {pluginName}));
    const QDBusPendingCall loading =
        connection_.asyncCall(scriptingCall(QStringLiteral("loadScript"), {file.fileName(), pluginName}));
    connection_.asyncCall(scriptingCall(QStringLiteral("start"), {}));
    // The watcher is a child of this object: if this object goes before the answer comes, the
    // watcher goes too and the lambda does not run on a dead object.
    auto* watcher = new QDBusPendingCallWatcher(loading, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<int> reply = *finished;
        // A valid reply can still be a refusal, told by a negative number; it carries no error
        // text, hence the fixed word in the log.
        if (reply.isError() || reply.value() < 0) {
            Logger(log_, "paste")
                .error("KWin에 앞 창을 알려 줄 스크립트를 넣지 못했다: " +
                       (reply.isError() ? reply.error().message().toStdString() : std::string("거절됨")));
        }
    });
}

KWinFrontWindow::~KWinFrontWindow() {
    // An empty name means the constructor returned before registering or loading, so there is
    // nothing to take back.
    if (kwinName_.isEmpty()) {
        return;
    }
    connection_.unregisterObject(objectPath);
    // NoBlock sends the request without waiting for an answer, so a KWin that hangs cannot hold up
    // the shutdown.
    connection_.call(scriptingCall(QStringLiteral("unloadScript"), {pluginName}), QDBus::NoBlock);
}

QString KWinFrontWindow::script(const QString& service, const QString& path) {
    // The two-argument arg() below fills %1 and %2 in one pass, so a "%" inside the service name
    // is not taken for a placeholder. With no active window, report sends three empty texts, which
    // activated reads as none.
    return QStringLiteral(R"((function () {
    function report(window) {
        callDBus("%1", "%2", "app.wordlark.Wordlark.FrontWindow", "activated",
                 window ? String(window.pid) : "",
                 window && window.desktopFileName ? String(window.desktopFileName) : "",
                 window && window.resourceClass ? String(window.resourceClass) : "");
    }
    // KWin 6 calls them windows, KWin 5 clients.
    if (workspace.windowActivated) {
        workspace.windowActivated.connect(report);
        report(workspace.activeWindow);
    } else {
        workspace.clientActivated.connect(report);
        report(workspace.activeClient);
    }
})();
)")
        .arg(service, path);
}

void KWinFrontWindow::activated(const QString& processIdentifier, const QString& desktopFileName,
                                const QString& windowClass) {
    // message() has meaning only during a call from D-Bus, so calledFromDBus() must be tested
    // first.
    if (!calledFromDBus() || message().service() != kwinName_) {
        return;
    }
    bool number = false;
    const int pid = processIdentifier.toInt(&number);
    // Empty text does not parse as a number, so three empty texts clear the last window. "4321",
    // "" and "kate" give process 4321 with the identifier "kate".
    if (!number && desktopFileName.isEmpty() && windowClass.isEmpty()) {
        front_.reset();
        return;
    }
    FrontmostApplication application;
    if (number && pid > 0) {
        application.processIdentifier = pid;
    }
    if (!desktopFileName.isEmpty()) {
        application.identifier = desktopFileName.toStdString();
    } else if (!windowClass.isEmpty()) {
        application.identifier = windowClass.toStdString();
    }
    // A window of this process gets the program's own identifier, whatever desktop file name or
    // class KWin reported for it.
    if (application.processIdentifier == static_cast<std::int32_t>(::getpid())) {
        application.identifier = std::string(appIdentifier);
    }
    front_ = application;
}

} // namespace wordlark
