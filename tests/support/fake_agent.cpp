/*
 * Generates a bash script that leaves records of its run in files named after its own path plus a
 * suffix, and reads them back. A test sets the behaviour, lets the program run the script, then
 * asks for the records. They are read from disk at each call, and one that cannot be opened reads
 * as empty.
 */
#include "support/fake_agent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace wordlark::fakes {

namespace {

QByteArray quoted(const QString& path) {
    // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
    return "'" + path.toUtf8().replace("'", "'\\''") + "'";
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

FakeAgent::FakeAgent(QString path) : path_(std::move(path)) {
    QDir().mkpath(QFileInfo(path_).path());
    behave({});
}

void FakeAgent::behave(const Behaviour& behaviour) {
    // The output stays in its own file, so its bytes need no shell quoting.
    writeFile(path_ + ".output", behaviour.output);
    QByteArray script = "#!/bin/bash\n";
    // Comes first, since the presence of this file is what tells that the agent ran.
    script += "printf '%s\\0' \"$@\" > " + quoted(path_ + ".args") + "\n";
    script += "/usr/bin/env -0 > " + quoted(path_ + ".env") + "\n";
    script += "pwd -P > " + quoted(path_ + ".cwd") + "\n";
    if (behaviour.readBytes) {
        script += "/usr/bin/head -c " + QByteArray::number(*behaviour.readBytes) + " > " +
                  quoted(path_ + ".stdin") + "\n";
    } else {
        script += "/bin/cat > " + quoted(path_ + ".stdin") + "\n";
    }
    if (behaviour.copyFolder) {
        script += "/bin/cp -R . " + quoted(folderCopy()) + "\n";
        script += "/usr/bin/stat -c %a . > " + quoted(path_ + ".mode") + "\n";
    }
    script += "/bin/cat " + quoted(path_ + ".output") + "\n";
    if (behaviour.ignoreTerminate) {
        // An ignored signal stays ignored across exec, so the sleep below is deaf to it too.
        script += "trap '' TERM\n";
    }
    if (behaviour.hang) {
        // Replaces the shell, keeping its process id, so a signal sent to the agent reaches the
        // sleep and the exit line is never run.
        script += "exec /bin/sleep 30\n";
    }
    script += "exit " + QByteArray::number(behaviour.exitStatus) + "\n";
    writeFile(path_, script);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray FakeAgent::record(const char* suffix) const {
    QFile file(path_ + suffix);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FakeAgent::ran() const {
    return QFileInfo::exists(path_ + ".args");
}

QStringList FakeAgent::arguments() const {
    QStringList arguments;
    QByteArray all = record(".args");
    if (all.isEmpty()) {
        return arguments;
    }
    all.chop(1); // every argument ends with a NUL
    for (const QByteArray& argument : all.split('\0')) {
        arguments.append(QString::fromUtf8(argument));
    }
    return arguments;
}

std::map<QString, QString> FakeAgent::environment() const {
    std::map<QString, QString> variables;
    for (const QByteArray& entry : record(".env").split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        // Skips the empty piece after the last NUL. Only the first equals sign divides, so A=b=c
        // gives A the value b=c.
        if (equals > 0) {
            variables[QString::fromUtf8(entry.left(equals))] = QString::fromUtf8(entry.mid(equals + 1));
        }
    }
    return variables;
}

QString FakeAgent::directory() const {
    return QString::fromUtf8(record(".cwd").trimmed());
}

QString FakeAgent::folderMode() const {
    return QString::fromUtf8(record(".mode").trimmed());
}

QByteArray FakeAgent::input() const {
    return record(".stdin");
}

} // namespace wordlark::fakes
