/*
 * Reads and writes whole files for tests, and makes writing fail on purpose for as long as a guard
 * object lives. The file helpers report trouble as non-fatal expectation failures, so the test
 * runs on. The size limit and signal handler belong to the whole process, so overlapping limits
 * must end in reverse order.
 */
#include "support/data_files.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wordlark::fakes {

namespace {

// Tries a real file, because permission bits alone say nothing about what root may do.
bool refusesNewFiles(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral(".write-probe")));
    if (!probe.open(QIODevice::WriteOnly)) {
        return true;
    }
    probe.close();
    probe.remove();
    return false;
}

// Sets or clears the immutable attribute; false when the file system or the user cannot.
bool setImmutable(const QString& folder, bool on) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    // Reads the flags first so that the folder's other attributes survive the change.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

QByteArray fileContents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

unsigned posixMode(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    // Drops the file type: 0100644 becomes 0644.
    return status.st_mode & 07777;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Lowers only the soft limit; an unprivileged process could not raise a lowered hard limit
    // again.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

ReadOnlyFolder::ReadOnlyFolder(QString path) : path_(std::move(path)) {
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    holds_ = refusesNewFiles(path_);
    if (!holds_) {
        immutable_ = setImmutable(path_, true);
        holds_ = immutable_ && refusesNewFiles(path_);
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // The attribute goes first, as the mode of an immutable folder cannot be changed.
    if (immutable_) {
        setImmutable(path_, false);
    }
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace wordlark::fakes
