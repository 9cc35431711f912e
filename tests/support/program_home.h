#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace wordlark::fakes {

// A home of its own for the real program: HOME and its XDG folders (config, data, cache and a private runtime
// folder) inside one temporary folder, shared by every copy started with it.
class ProgramHome {
public:
    ProgramHome();

    // False when the folders could not be made.
    bool isValid() const { return valid_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& relative) const { return dir_.filePath(relative); }
    // The program's own folders: "<XDG_CONFIG_HOME>/Wordlark" and "<XDG_DATA_HOME>/Wordlark".
    QString configFolder() const { return filePath(QStringLiteral("config/Wordlark")); }
    QString dataFolder() const { return filePath(QStringLiteral("data/Wordlark")); }

    // This process's environment with the home's folders, the window system left to the program, drawing in
    // software (the virtual display has no graphics card), speech models from nowhere and, with `atLogin`,
    // the mark of a launch at login.
    QProcessEnvironment environment(bool atLogin) const;

private:
    QTemporaryDir dir_;
    bool valid_ = false;
};

// Reads the program's standard error into `log` until it holds `line`; false after `limit` milliseconds.
bool waitForLogLine(QProcess& program, const QByteArray& line, QByteArray& log, int limit = 20000);

} // namespace wordlark::fakes
