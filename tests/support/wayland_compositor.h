#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

namespace wordlark::fakes {

// A headless sway with no input devices, for one test: its Wayland socket and IPC socket in a folder of its
// own. sway refuses to run as root, so under root it runs as the user "nobody" (root still reaches its
// sockets). WAYLAND_DISPLAY is left alone; `socket()` gives the absolute path to put there.
class WaylandCompositor {
public:
    WaylandCompositor();
    ~WaylandCompositor();
    WaylandCompositor(const WaylandCompositor&) = delete;
    WaylandCompositor& operator=(const WaylandCompositor&) = delete;

    // False when sway could not be started; `problem()` says why.
    bool running() const { return !socket_.isEmpty(); }
    const QString& problem() const { return problem_; }
    // The absolute path of the Wayland socket.
    const QString& socket() const { return socket_; }

    // Opens a window whose app id is `appId` (a program of the test support on Qt's Wayland platform) and
    // waits until the compositor has it; sway gives a new window the focus. False when it did not appear.
    bool openWindow(const QString& appId);
    // Gives the window of `appId` the focus through sway's IPC.
    bool focus(const QString& appId);

private:
    bool command(const QStringList& arguments);

    QTemporaryDir folder_;
    QProcess sway_;
    QString socket_;
    QString ipcSocket_;
    QString problem_;
    std::vector<std::unique_ptr<QProcess>> windows_;
};

// Sets an environment variable for the life of the object, and restores it after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    QByteArray previous_;
    bool wasSet_;
};

} // namespace wordlark::fakes
