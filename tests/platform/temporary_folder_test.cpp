#include "platform/temporary_folder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace wordlark {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) {
            previous_ = qgetenv(name);
        }
        if (value) {
            qputenv(name, QByteArray::fromStdString(*value));
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (previous_) {
            qputenv(name_, *previous_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<QByteArray> previous_;
};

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
    ScopedEnvironment tmpdir{"TMPDIR", sharedDir.path().toStdString()};
};

TEST_F(TemporaryFolderTest, UsesAPrivateFolderInTheRuntimeDirectory) {
    fs::permissions(runtime(), fs::perms::owner_all);
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime().string());
    const fs::path folder = userTemporaryFolder();
    EXPECT_EQ(folder, runtime() / "Wordlark");
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(userTemporaryFolder(), folder);
}

TEST_F(TemporaryFolderTest, FallsBackToAFolderOfOursInTheSystemTemporaryDirectory) {
    fs::permissions(runtime(), fs::perms::all);
    for (const std::optional<std::string>& xdg :
         {std::optional<std::string>(), std::optional<std::string>("relative/runtime"),
          std::optional<std::string>(runtime().string())}) {
        const ScopedEnvironment variable("XDG_RUNTIME_DIR", xdg);
        const fs::path folder = userTemporaryFolder();
        EXPECT_EQ(folder, ours()) << xdg.value_or("unset");
        EXPECT_EQ(modeOf(folder), 0700u);
    }
}

TEST_F(TemporaryFolderTest, RefusesAFolderThatOthersCouldHavePlanted) {
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", std::nullopt);
    fs::create_directory(ours());
    fs::permissions(ours(), fs::perms::all);
    EXPECT_THROW(userTemporaryFolder(), fs::filesystem_error);

    fs::remove(ours());
    fs::create_directory_symlink(runtime(), ours());
    EXPECT_THROW(userTemporaryFolder(), fs::filesystem_error);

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
