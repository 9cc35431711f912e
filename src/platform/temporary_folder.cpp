#include "platform/temporary_folder.h"

#include <QDir>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace wordlark {

namespace {

namespace fs = std::filesystem;

// A real folder (not a link) of ours that nobody else may write into.
bool isPrivateFolder(const fs::path& path, mode_t forbidden) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & forbidden) == 0;
}

// Creates `path` with mode 0700 unless it exists, then insists that it is a private folder of ours.
fs::path ensurePrivateFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        throw fs::filesystem_error("cannot create the temporary folder", path,
                                   std::error_code(errno, std::generic_category()));
    }
    if (!isPrivateFolder(path, S_IRWXG | S_IRWXO)) {
        throw fs::filesystem_error("the temporary folder is not a private folder of this user", path,
                                   std::make_error_code(std::errc::permission_denied));
    }
    return path;
}

// This user's folder, which holds one folder for each home.
fs::path userFolder() {
    const std::string runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    if (!runtime.empty() && fs::path(runtime).is_absolute() && isPrivateFolder(runtime, S_IWGRP | S_IWOTH)) {
        return ensurePrivateFolder(fs::path(runtime) / "Wordlark");
    }
    const fs::path shared = QDir::tempPath().toStdString();
    return ensurePrivateFolder(shared / ("Wordlark-" + std::to_string(::geteuid())));
}

} // namespace

fs::path userTemporaryFolder() {
    const char* home = std::getenv("HOME");
    return ensurePrivateFolder(userFolder() / homeTag(home != nullptr ? home : ""));
}

std::string homeTag(const std::string& home) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : home) {
        hash = (hash ^ c) * 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace wordlark
