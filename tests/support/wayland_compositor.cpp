/*
 * Runs a private sway process for a test and reaches it over two sockets: client programs connect
 * to the Wayland socket, and `swaymsg` sends commands over the IPC socket. The constructor
 * prepares the folder, configuration and environment, starts sway and waits for both sockets; a
 * failure on the way sets `problem_` and leaves `socket_` empty. Opening and focusing windows then
 * both depend on `command`, which turns the exit of `swaymsg` into a yes or no. The destructor
 * ends the windows before the compositor they are connected to.
 */
#include "support/wayland_compositor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

namespace wordlark::fakes {

namespace {

using namespace std::chrono_literals;

// The program of the test support that shows one window on Qt's Wayland platform.
constexpr const char* windowProgram = WORDLARK_WAYLAND_WINDOW;

// The condition is checked before the deadline, so one that already holds succeeds whatever the
// limit. A check that is under way is not interrupted, so a slow condition can run past the limit.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
    QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

} // namespace

WaylandCompositor::WaylandCompositor() {
    const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
    if (sway.isEmpty() || !folder_.isValid()) {
        problem_ = QStringLiteral("sway is not installed (./dev installs it)");
        return;
    }
    QFile config(folder_.filePath(QStringLiteral("config")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write("output HEADLESS-1 resolution 800x600\nxwayland disable\n") < 0) {
        problem_ = QStringLiteral("cannot write sway's configuration");
        return;
    }
    // Closing flushes the buffered text to disk before sway reads the file.
    config.close();

    // This environment starts empty, so sway inherits no display or session variables from the
    // test. XDG_RUNTIME_DIR is where sway creates its sockets, which is why they are looked for in
    // the folder below.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), folder_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    sway_.setProcessEnvironment(environment);
    sway_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sway_.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments{QStringLiteral("-c"), config.fileName()};
    // The temporary folder is open to its owner alone, so it has to belong to "nobody" before
    // sway, running as that user, can create sockets in it.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr ||
            ::chown(folder_.path().toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            problem_ = QStringLiteral("cannot hand the compositor's folder to nobody");
            return;
        }
        // If "nobody" has the ids 65534, this becomes `setpriv --reuid=65534 --regid=65534
        // --clear-groups <sway> -c <config>`.
        arguments = QStringList{QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                                QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                                QStringLiteral("--clear-groups"), sway} +
                    arguments;
        sway_.start(QStringLiteral("setpriv"), arguments);
    } else {
        sway_.start(sway, arguments);
    }
    // The sockets are the folder's only system entries (the lock beside the Wayland socket is a file).
    const QDir folder(folder_.path());
    // Gives the full path of the first match, or an empty string while there is none.
    const auto socketNamed = [&folder](const QString& pattern) {
        const QStringList names = folder.entryList({pattern}, QDir::System);
        return names.isEmpty() ? QString() : folder.filePath(names.first());
    };
    const bool started = waitUntil([&] {
        return sway_.state() == QProcess::NotRunning ||
               (!socketNamed(QStringLiteral("wayland-*")).isEmpty() &&
                !socketNamed(QStringLiteral("sway-ipc.*")).isEmpty());
    });
    if (!started || sway_.state() == QProcess::NotRunning) {
        problem_ = QStringLiteral("sway did not start");
        return;
    }
    // `socket_` is filled only after the wait has succeeded, because `running()` takes a non-empty
    // path as success.
    socket_ = socketNamed(QStringLiteral("wayland-*"));
    ipcSocket_ = socketNamed(QStringLiteral("sway-ipc.*"));
}

// Each window process is waited for after the kill so that it is gone before sway stops. sway gets
// five seconds to end by itself before it is killed. `folder_` is declared before `sway_`, so it
// is removed after the process object is destroyed.
WaylandCompositor::~WaylandCompositor() {
    for (const auto& window : windows_) {
        window->kill();
        window->waitForFinished();
    }
    if (sway_.state() != QProcess::NotRunning) {
        sway_.terminate();
        if (!sway_.waitForFinished(5000)) {
            sway_.kill();
            sway_.waitForFinished();
        }
    }
}

// Unlike sway, the window program inherits the test's environment, with the display variables
// replaced so that it can only reach this compositor.
bool WaylandCompositor::openWindow(const QString& appId) {
    auto window = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.remove(QStringLiteral("DISPLAY"));
    window->setProcessEnvironment(environment);
    window->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    window->start(QString::fromUtf8(windowProgram), {appId});
    if (!window->waitForStarted()) {
        return false;
    }
    // The process is stored before the wait, so the destructor ends it even if its window never
    // appears.
    windows_.push_back(std::move(window));
    // For the app id "editor" the command is `[app_id="editor"] nop`. It changes nothing, but
    // fails as long as no window matches, so repeating it shows when the window has arrived.
    const QString criteria = QStringLiteral("[app_id=\"%1\"]").arg(appId);
    return waitUntil([&] { return command({criteria, QStringLiteral("nop")}); });
}

bool WaylandCompositor::focus(const QString& appId) {
    return command({QStringLiteral("[app_id=\"%1\"]").arg(appId), QStringLiteral("focus")});
}

// False when `swaymsg` cannot start, crashes, outlasts the default wait of 30 seconds or reports
// an error. Its output is dropped because failures are expected while `openWindow` polls.
bool WaylandCompositor::command(const QStringList& arguments) {
    QProcess swaymsg;
    swaymsg.setStandardOutputFile(QProcess::nullDevice());
    swaymsg.setStandardErrorFile(QProcess::nullDevice());
    swaymsg.start(QStringLiteral("swaymsg"), QStringList{QStringLiteral("-s"), ipcSocket_} + arguments);
    return swaymsg.waitForFinished() && swaymsg.exitStatus() == QProcess::NormalExit &&
           swaymsg.exitCode() == 0;
}

// An empty value and an unset variable both read as empty, so `wasSet_` tells them apart. Only the
// pointer to the name is kept, so the name must outlive the object.
ScopedVariable::ScopedVariable(const char* name, const QByteArray& value)
    : name_(name), previous_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
}

ScopedVariable::~ScopedVariable() {
    if (wasSet_) {
        qputenv(name_, previous_);
    } else {
        qunsetenv(name_);
    }
}

} // namespace wordlark::fakes
