#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace wordlark::fakes {

// A command-line agent stand-in: a bash script at `path` that records its arguments, environment, working
// folder and standard input beside itself, prints a canned output and exits with a canned status.
class FakeAgent {
public:
    struct Behaviour {
        QByteArray output;
        int exitStatus = 0;
        // After printing, sleep instead of exiting; optionally deaf to SIGTERM.
        bool hang = false;
        bool ignoreTerminate = false;
        // Copy the working folder aside (and note its mode) before it can go away.
        bool copyFolder = false;
        // Read only this many bytes of standard input, leaving the rest unread.
        std::optional<int> readBytes = std::nullopt;
    };

    // Creates the parent folders and writes an agent that prints nothing and exits 0.
    explicit FakeAgent(QString path);

    void behave(const Behaviour& behaviour);

    bool ran() const;
    QStringList arguments() const;
    std::map<QString, QString> environment() const;
    QString directory() const;
    QByteArray input() const;
    // The copy of the working folder, and its mode in octal ("700").
    QString folderCopy() const { return path_ + ".folder"; }
    QString folderMode() const;

private:
    QByteArray record(const char* suffix) const;

    QString path_;
};

} // namespace wordlark::fakes
