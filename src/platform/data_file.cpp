#include "platform/data_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace wordlark::DataFile {

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason) {
    throw DataFileError(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}

} // namespace

std::optional<QByteArray> read(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("could not open"), path, file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("could not read"), path, file.errorString());
    }
    return bytes;
}

void write(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        fail(QStringLiteral("could not create the folder of"), path, QStringLiteral("mkpath failed"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("could not start writing"), path, file.errorString());
    }
    // Owner-only before the new text is in it, so it is never readable by others, even for a moment.
    if (!file.setPermissions(ownerOnly)) {
        fail(QStringLiteral("could not restrict"), path, file.errorString());
    }
    // QSaveFile (Qt 6.4) commits a short file after a short write or a failed flush, as on a full disk, so
    // every byte is checked before the temporary file may replace the old one.
    const bool complete = file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
    if (!complete) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(QStringLiteral("could not write"), path, reason);
    }
    if (!file.commit()) {
        fail(QStringLiteral("could not replace"), path, file.errorString());
    }
    if (!QFile::setPermissions(path, ownerOnly)) {
        fail(QStringLiteral("could not restrict"), path, QStringLiteral("setting mode 0600 failed"));
    }
}

QString moveAside(const QString& path, const QString& newName) {
    const QString target = QFileInfo(path).absoluteDir().filePath(newName);
    if (QFileInfo::exists(target)) {
        fail(QStringLiteral("could not move"), path, target + QStringLiteral(" already exists"));
    }
    QFile file(path);
    // QFile::rename also refuses to replace an existing file, which covers a target that appeared just now.
    if (!file.rename(target)) {
        fail(QStringLiteral("could not move"), path, file.errorString());
    }
    return target;
}

void removeUnfinishedWrites(const QString& folder, const QStringList& names) {
    // QSaveFile writes into "<name>." and six letters or digits, then renames that over the file.
    static const QRegularExpression unfinished(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        for (const QString& name : names) {
            if (entry.startsWith(name) && unfinished.match(QStringView(entry).mid(name.size())).hasMatch()) {
                QFile::remove(dir.filePath(entry));
            }
        }
    }
}

} // namespace wordlark::DataFile
