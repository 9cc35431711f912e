#pragma once

#include <QByteArray>
#include <QString>
#include <sys/resource.h>

namespace wordlark::fakes {

// The whole file; a failed test when it cannot be read.
QByteArray fileContents(const QString& path);
// Creates or replaces the file; a failed test when it cannot be written.
void writeFile(const QString& path, const QByteArray& bytes);
// The permission bits of the file as the system keeps them (0600, 0644, ...).
unsigned posixMode(const QString& path);

// Makes every write beyond `bytes` fail while it lives, as a full disk does (a short write, then an error),
// also for root. The process ignores SIGXFSZ meanwhile, so the failing write returns an error instead of
// ending the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Makes a folder refuse new files and renames while it lives: mode 0500, and for a user whom permission bits
// do not stop (root) the immutable attribute where the file system has one. `holds()` tells whether the
// folder really refuses a new file.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool holds() const { return holds_; }

private:
    QString path_;
    bool immutable_ = false;
    bool holds_ = false;
};

} // namespace wordlark::fakes
