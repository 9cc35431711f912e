/*
 * Runs the vocabulary store against real files in a temporary directory, covering loading, saving
 * and moving an unreadable file aside. The fixture names a data folder but does not create it, so
 * each test begins without one and makes what it needs. File system trouble is expected as
 * DataFileError and bad content as VocabularyDecodeError, and a failed save or move has to leave
 * the existing files intact.
 */
#include "platform/data_file.h"
#include "support/data_files.h"
#include "vocabulary/vocabulary_codec.h"
#include "vocabulary/vocabulary_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

using fakes::fileContents;
using fakes::posixMode;
using fakes::writeFile;

class VocabularyStoreTest : public ::testing::Test {
protected:
    // The order of these members matters: the folder's path comes from the temporary directory and
    // the store is built from that path. The directory is removed with the fixture.
    QTemporaryDir temporary;
    QString folder = temporary.filePath(QStringLiteral("data"));
    VocabularyStore store{folder};
    const std::vector<VocabularyEntry> entries = {{"Claude", {"클로드"}}, {"토큰", {}}};
};

TEST_F(VocabularyStoreTest, GivesNothingWhenThereIsNoFileAndCreatesNothing) {
    EXPECT_EQ(store.file(), folder + QStringLiteral("/vocabulary.json"));
    // Neither building the store nor loading may create the folder; only a save does.
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(VocabularyStoreTest, SavesIntoANewFolderAndLoadsWhatItSaved) {
    store.save(entries);
    EXPECT_EQ(fileContents(store.file()), QByteArray(VocabularyCodec::encode(entries).c_str()));
    EXPECT_EQ(posixMode(store.file()), 0600u);
    EXPECT_EQ(store.load(), entries);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vocabulary.json")});
}

TEST_F(VocabularyStoreTest, AnEmptyArrayIsAnEmptyList) {
    QDir().mkpath(folder);
    writeFile(store.file(), "[]");
    // An empty list differs from the nullopt given for a missing file, so a vocabulary the user
    // has emptied can be told from one never saved.
    EXPECT_EQ(store.load(), std::vector<VocabularyEntry>{});
}

TEST_F(VocabularyStoreTest, AnEntryWithoutHeardAsFailsTheWholeFile) {
    QDir().mkpath(folder);
    // The first entry is valid, yet it is not returned on its own. Loading part of the file would
    // lose the rest at the next save.
    writeFile(store.file(), R"([{"term":"A","heardAs":[]},{"term":"B"}])");
    EXPECT_THROW(store.load(), VocabularyDecodeError);
}

TEST_F(VocabularyStoreTest, AFileThatCannotBeReadIsAnError) {
    // This creates a directory at the file's own path. Something exists there but cannot be read
    // as a file, and that must not pass for a missing file.
    QDir().mkpath(store.file());
    EXPECT_THROW(store.load(), DataFileError);
}

TEST_F(VocabularyStoreTest, SavingOverAnOpenFileLeavesItOwnerOnly) {
    QDir().mkpath(folder);
    writeFile(store.file(), "[]");
    QFile::setPermissions(store.file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The check confirms that the wider mode took hold. Without it the test could pass on a file
    // that was 0600 all along.
    ASSERT_EQ(posixMode(store.file()), 0644u);
    store.save(entries);
    EXPECT_EQ(posixMode(store.file()), 0600u);
    EXPECT_EQ(store.load(), entries);
}

TEST_F(VocabularyStoreTest, MovesAsideUnderTheWholeSecondsOfNow) {
    QDir().mkpath(folder);
    writeFile(store.file(), "not json");
    // The time is 1700000000.999, so the expected name shows that the fraction is cut off;
    // rounding would give 1700000001.
    const QString moved = store.moveAside(system_clock::time_point{1700000000s + 999ms});
    EXPECT_EQ(moved, QDir(folder).filePath(QStringLiteral("vocabulary-unreadable-1700000000.json")));
    EXPECT_EQ(fileContents(moved), "not json");
    EXPECT_FALSE(QFileInfo::exists(store.file()));
}

TEST_F(VocabularyStoreTest, MovingAsideTwiceInOneSecondFailsAndKeepsBothFiles) {
    QDir().mkpath(folder);
    const system_clock::time_point now{1700000000s};
    writeFile(store.file(), "first");
    const QString moved = store.moveAside(now);
    writeFile(store.file(), "second");
    // Half a second later still falls in second 1700000000, so both moves want the same name. The
    // second must fail, as replacing the target would destroy the file moved first.
    EXPECT_THROW(store.moveAside(now + 500ms), DataFileError);
    EXPECT_EQ(fileContents(moved), "first");
    EXPECT_EQ(fileContents(store.file()), "second");
}

TEST_F(VocabularyStoreTest, MovingAsideWithoutAFileFails) {
    EXPECT_THROW(store.moveAside(system_clock::now()), DataFileError);
}

TEST_F(VocabularyStoreTest, SavingBelowARegularFileFails) {
    writeFile(temporary.filePath(QStringLiteral("plain")), "x");
    // A regular file stands where a parent folder is needed, so the data folder cannot be created
    // whatever rights the user has.
    const VocabularyStore blocked(temporary.filePath(QStringLiteral("plain/data")));
    EXPECT_THROW(blocked.save(entries), DataFileError);
}

TEST_F(VocabularyStoreTest, AWriteThatRunsOutOfSpaceLeavesTheEarlierFileWhole) {
    store.save(entries);
    const QByteArray before = fileContents(store.file());
    {
        // The encoded defaults are far longer than 16 bytes, so the write breaks off partway. The
        // inner block ends the limit's life before the checks, and the folder listing then shows
        // that no partial file stays behind.
        const fakes::FileSizeLimit limit(16);
        EXPECT_THROW(store.save(Vocabulary::defaults()), DataFileError);
    }
    EXPECT_EQ(fileContents(store.file()), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vocabulary.json")});
}

TEST_F(VocabularyStoreTest, AReadOnlyFolderRefusesTheSaveAndKeepsTheFile) {
    store.save(entries);
    const QByteArray before = fileContents(store.file());
    const fakes::ReadOnlyFolder readOnly(folder);
    // A user with root rights can write despite the mode bits, so the folder's state is tested
    // before a refusal is expected.
    if (!readOnly.holds()) {
        GTEST_SKIP() << "neither mode 0500 nor the immutable attribute stops this user from writing here";
    }
    EXPECT_THROW(store.save({}), DataFileError);
    EXPECT_EQ(fileContents(store.file()), before);
}

} // namespace
} // namespace wordlark
