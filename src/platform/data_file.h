#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace wordlark {

// A data file could not be read, written or moved; what() names the file and the system's reason.
class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program's data files: whole-file reads, atomic owner-only writes, and renames that never replace
// another file. Every failure is thrown as DataFileError.
namespace DataFile {

// The whole file, or nothing when there is no file at `path`.
std::optional<QByteArray> read(const QString& path);

// Creates the missing folders, replaces the file atomically with `bytes` and leaves it readable and writable
// by its owner only. On failure the earlier file, if any, is left as it was.
void write(const QString& path, const QByteArray& bytes);

// Renames the file to `newName` in its own folder and gives the new path; fails when that name is taken.
QString moveAside(const QString& path, const QString& newName);

// Removes the temporary files ("<name>.XXXXXX") that a write to one of the files `names` in `folder` left
// when the program was killed in the middle of it. Only one copy of the program uses the folder, so at its
// start none of them is being written. Other files stay; a file that cannot be removed is left too.
void removeUnfinishedWrites(const QString& folder, const QStringList& names);

} // namespace DataFile

} // namespace wordlark
