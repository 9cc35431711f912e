/*
 * Checks where the user's temporary folder is made and when it is refused. A private
 * XDG_RUNTIME_DIR comes first; otherwise a folder named after the effective user id is used in
 * TMPDIR, and in both places each home gets a subfolder of its own. The fixture points TMPDIR and
 * HOME at known values, and each test then sets XDG_RUNTIME_DIR and the directory modes for its
 * case.
 */
#include "platform/temporary_folder.h"
#include "support/scoped_environment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace wordlark {
namespace {

namespace fs = std::filesystem;

using fakes::ScopedEnvironment;

// lstat describes a symbolic link itself, not its target. The mask keeps the setuid, setgid and
// sticky bits too, so a comparison with 0700 also fails if one of them is set.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

class TemporaryFolderTest : public ::testing::Test {
protected:
    fs::path runtime() const { return fs::path(runtimeDir.path().toStdString()); }
    fs::path shared() const { return fs::path(sharedDir.path().toStdString()); }
    fs::path ours() const { return shared() / ("Wordlark-" + std::to_string(::geteuid())); }

    QTemporaryDir runtimeDir;
    QTemporaryDir sharedDir;
    // Declared after sharedDir, whose path it needs; members are initialised in the order of their
    // declaration.
    ScopedEnvironment tmpdir{"TMPDIR", sharedDir.path().toStdString()};
    ScopedEnvironment home{"HOME", std::string("/home/someone")};
    const std::string tag = homeTag("/home/someone");
};

TEST_F(TemporaryFolderTest, UsesAPrivateFolderInTheRuntimeDirectory) {
    fs::permissions(runtime(), fs::perms::owner_all);
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime().string());
    const fs::path folder = userTemporaryFolder();
    EXPECT_EQ(folder, runtime() / "Wordlark" / tag);
    EXPECT_EQ(modeOf(folder.parent_path()), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    // A second call finds the folders already there and accepts them.
    EXPECT_EQ(userTemporaryFolder(), folder);
}

// Copies with different homes run side by side; each clears its own leftovers at start, never another's.
TEST_F(TemporaryFolderTest, EachHomeHasAFolderOfItsOwn) {
    fs::permissions(runtime(), fs::perms::owner_all);
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime().string());
    const fs::path someone = userTemporaryFolder();
    std::optional<ScopedEnvironment> other;
    // emplace destroys the override it holds before it makes the next one, so the two values of
    // HOME never nest.
    other.emplace("HOME", "/home/other");
    const fs::path another = userTemporaryFolder();
    EXPECT_NE(another, someone);
    EXPECT_EQ(another.parent_path(), someone.parent_path());
    // An unset HOME also gets a folder of its own, apart from those of both homes.
    other.emplace("HOME", std::nullopt);
    const fs::path none = userTemporaryFolder();
    EXPECT_NE(none, someone);
    EXPECT_NE(none, another);
    EXPECT_EQ(none.parent_path(), someone.parent_path());
}

TEST_F(TemporaryFolderTest, FallsBackToAFolderOfOursInTheSystemTemporaryDirectory) {
    // Open to everyone, the runtime directory is passed over in the last case although its path is
    // absolute. The cases before it are an unset variable and a relative path.
    fs::permissions(runtime(), fs::perms::all);
    for (const std::optional<std::string>& xdg :
         {std::optional<std::string>(), std::optional<std::string>("relative/runtime"),
          std::optional<std::string>(runtime().string())}) {
        const ScopedEnvironment variable("XDG_RUNTIME_DIR", xdg);
        const fs::path folder = userTemporaryFolder();
        EXPECT_EQ(folder, ours() / tag) << xdg.value_or("unset");
        EXPECT_EQ(modeOf(ours()), 0700u);
        EXPECT_EQ(modeOf(folder), 0700u);
    }
}

TEST_F(TemporaryFolderTest, RefusesAFolderThatOthersCouldHavePlanted) {
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", std::nullopt);
    fs::create_directory(ours());
    fs::permissions(ours(), fs::perms::all);
    // A folder with the wrong mode is refused: its mode is not repaired and no other place is
    // tried.
    EXPECT_THROW(userTemporaryFolder(), fs::filesystem_error);

    fs::remove(ours());
    // The link leads to a private directory of the same user, so a check that followed it would
    // pass; only the link itself gives it away.
    fs::create_directory_symlink(runtime(), ours());
    EXPECT_THROW(userTemporaryFolder(), fs::filesystem_error);

    // The home's own folder inside is held to the same rule.
    fs::remove(ours());
    fs::create_directory(ours());
    // The outer folder is put right, so the refusals below can come only from the one inside.
    fs::permissions(ours(), fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directory(ours() / tag);
    fs::permissions(ours() / tag, fs::perms::all);
    EXPECT_THROW(userTemporaryFolder(), fs::filesystem_error);
    fs::remove(ours() / tag);
    fs::create_directory_symlink(runtime(), ours() / tag);
    EXPECT_THROW(userTemporaryFolder(), fs::filesystem_error);
    fs::remove(ours() / tag);

    // Giving a directory to another user takes root's rights, so this case runs only as root. The
    // mode is 0700 here, which leaves the owner as the only thing wrong.
    if (::geteuid() == 0) {
        fs::remove(ours());
        fs::create_directory(ours());
        fs::permissions(ours(), fs::perms::owner_all, fs::perm_options::replace);
        ASSERT_EQ(::chown(ours().c_str(), 65534, 65534), 0);
        EXPECT_THROW(userTemporaryFolder(), fs::filesystem_error);
    }
}

} // namespace
} // namespace wordlark
