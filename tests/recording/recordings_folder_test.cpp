/*
 * Checks where recordings are kept, how a new one is named and how old ones are cleared, with real
 * temporary folders and environment variables set for one test at a time.
 */
#include "platform/temporary_folder.h"
#include "recording/recordings_folder.h"
#include "support/scoped_environment.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace wordlark {
namespace {

namespace fs = std::filesystem;

TEST(RecordingsFolder, LivesInThisHomesPrivateTemporaryFolder) {
    QTemporaryDir runtime;
    // The XDG standard wants the runtime folder open to its owner alone, so the mode is set to
    // exactly 0700.
    fs::permissions(runtime.path().toStdString(), fs::perms::owner_all, fs::perm_options::replace);
    const fakes::ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime.path().toStdString());
    const fakes::ScopedEnvironment home("HOME", std::string("/home/someone"));
    EXPECT_EQ(RecordingsFolder::path(),
              fs::path(runtime.path().toStdString()) / "Wordlark" / homeTag("/home/someone") / "recordings");
}

TEST(RecordingsFolder, NamesEachNewRecordingWithAFreshUpperCaseUuid) {
    const fs::path folder = "/some/folder";
    const fs::path first = RecordingsFolder::newRecording(folder);
    EXPECT_EQ(first.parent_path(), folder);
    EXPECT_TRUE(
        std::regex_match(first.filename().string(),
                         std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.m4a")))
        << first;
    // The same folder must give another name on the second call, so the name cannot be derived
    // from the folder.
    EXPECT_NE(RecordingsFolder::newRecording(folder), first);
}

TEST(RecordingsFolder, RemovingLeftoversTakesTheWholeFolderAndToleratesItsAbsence) {
    QTemporaryDir dir;
    const fs::path folder = fs::path(dir.path().toStdString()) / "recordings";
    // The inner folder nests the tree: removing just the files, or just an empty folder, would not
    // be enough.
    fs::create_directories(folder / "inner");
    std::ofstream(folder / "old.m4a") << "audio";
    RecordingsFolder::removeLeftovers(folder);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_NO_THROW(RecordingsFolder::removeLeftovers(folder));
}

} // namespace
} // namespace wordlark
