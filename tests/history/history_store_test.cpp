/*
 * Runs HistoryStore against real files in temporary folders, from loading and saving to moving an
 * unreadable file aside and clearing out old ones. Most tests put a file in place, call the store,
 * then check both the outcome and what is left on disk, since a failed call must not cost the user
 * the earlier history. The time is passed in as a fixed instant, which makes set-aside names and
 * ages exact. Failures are brought about for real, with a file size limit, a read-only folder or a
 * plain file where a folder belongs.
 */
#include "history/history_codec.h"
#include "history/history_store.h"
#include "platform/data_file.h"
#include "support/data_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using fakes::fileContents;
using fakes::posixMode;
using fakes::writeFile;

// A whole second, equal to the 2023-11-14T22:13:20Z written in the JSON below.
const system_clock::time_point now{1700000000s};

// Gives each call a fresh random id, so two entries with the same transcript still compare as
// different. The summary is left unset.
HistoryEntry entry(std::string transcript, system_clock::time_point date = now) {
    HistoryEntry made;
    made.id = randomUuid();
    made.date = date;
    made.seconds = 3.5;
    made.transcript = std::move(transcript);
    return made;
}

class HistoryStoreTest : public ::testing::Test {
protected:
    // Tests write files into the folder before the store has saved anything, so it has to exist
    // first. A failed assertion here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder)); }

    // Hidden files are listed too, so a dot-named leftover of a failed save would be noticed.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir temporary;
    // Members are initialized in the order they are declared: the path needs the temporary folder,
    // and the store below needs the path.
    QString folder = temporary.filePath(QStringLiteral("data"));
    HistoryStore store{folder};
};

TEST(HistoryStore, AMissingFileIsAnEmptyHistoryAndSavingCreatesTheFolders) {
    QTemporaryDir temporary;
    const QString folder = temporary.filePath(QStringLiteral("a/b"));
    const HistoryStore store(folder);
    EXPECT_EQ(store.file(), folder + QStringLiteral("/history.json"));
    EXPECT_TRUE(store.load().empty());
    // Loading must not create folders as a side effect; the save below creates both levels, a and
    // b.
    EXPECT_FALSE(QFileInfo::exists(folder));

    const std::vector<HistoryEntry> entries = {entry("하나"), entry("둘")};
    store.save(entries);
    EXPECT_EQ(store.load(), entries);
    EXPECT_EQ(posixMode(store.file()), 0600u);
}

TEST_F(HistoryStoreTest, LoadsAnEntryWithoutSummaryAndRefusesAWronglyTypedSeconds) {
    writeFile(store.file(), R"([{"id":"0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B","date":"2023-11-14T22:13:20Z",)"
                            R"("seconds":2,"transcript":"안녕"}])");
    const std::vector<HistoryEntry> loaded = store.load();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].transcript, "안녕");
    EXPECT_EQ(loaded[0].summary, std::nullopt);

    // The same entry with seconds as the text "2" instead of the number 2. It must throw rather
    // than load as zero or drop the entry.
    writeFile(store.file(), R"([{"id":"0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B","date":"2023-11-14T22:13:20Z",)"
                            R"("seconds":"2","transcript":"안녕"}])");
    EXPECT_THROW(store.load(), HistoryDecodeError);
}

TEST_F(HistoryStoreTest, SavingOverAnOpenFileLeavesItOwnerOnly) {
    writeFile(store.file(), "[]");
    // Opens the file to group and others, so that the 0600 after the save can come only from the
    // save itself and not from the mode the file already had.
    QFile::setPermissions(store.file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_EQ(posixMode(store.file()), 0644u);
    store.save({entry("하나")});
    EXPECT_EQ(posixMode(store.file()), 0600u);
}

TEST_F(HistoryStoreTest, MovesAsideOnceASecond) {
    writeFile(store.file(), "first");
    const QString moved = store.moveAside(now + 700ms);
    EXPECT_EQ(moved, QDir(folder).filePath(QStringLiteral("history-unreadable-1700000000.json")));
    EXPECT_EQ(fileContents(moved), "first");

    writeFile(store.file(), "second");
    // The 700 ms were dropped above, so both calls arrive at the name for second 1700000000. The
    // second move must throw instead of replacing the file already set aside, and both contents
    // survive.
    EXPECT_THROW(store.moveAside(now), DataFileError);
    EXPECT_EQ(fileContents(moved), "first");
    EXPECT_EQ(fileContents(store.file()), "second");
}

TEST_F(HistoryStoreTest, RemovesSetAsideFilesOnceSevenDaysOld) {
    // With now at 1700000000, the boundary is 1700000000 - 604800 = 1699395200. That second itself
    // is removed, and the next one is kept.
    const QStringList names = {
        QStringLiteral("history-unreadable-1699395200.json"), // exactly seven days old
        QStringLiteral("history-unreadable-1690000000.json"), // older
        QStringLiteral("history-unreadable-1699395201.json"), // a second younger
        QStringLiteral("history-unreadable-1800000000.json"), // in the future
        QStringLiteral("history-unreadable-.json"),           // no digits
        QStringLiteral("history-unreadable-x1.json"),
        QStringLiteral("vocabulary-unreadable-1600000000.json"),
        QStringLiteral("history.json"),
    };
    for (const QString& name : names) {
        writeFile(QDir(folder).filePath(name), "x");
    }
    store.removeExpiredSetAside(now);
    const QStringList left = files();
    // Compared as sets because the order of the listing does not matter. Only the two names that
    // are old enough go; names with no readable time, another prefix or a future time stay.
    EXPECT_EQ(QSet<QString>(left.begin(), left.end()),
              (QSet<QString>{
                  QStringLiteral("history-unreadable-1699395201.json"),
                  QStringLiteral("history-unreadable-1800000000.json"),
                  QStringLiteral("history-unreadable-.json"), QStringLiteral("history-unreadable-x1.json"),
                  QStringLiteral("vocabulary-unreadable-1600000000.json"), QStringLiteral("history.json")}));
}

TEST(HistoryStore, RemovingSetAsideFilesOfAMissingFolderDoesNothing) {
    QTemporaryDir temporary;
    EXPECT_NO_THROW(HistoryStore(temporary.filePath(QStringLiteral("absent"))).removeExpiredSetAside(now));
}

TEST(HistoryStore, AFolderThatIsAFileCannotBeListedNorSavedInto) {
    QTemporaryDir temporary;
    const QString plain = temporary.filePath(QStringLiteral("plain"));
    writeFile(plain, "x");
    const HistoryStore store(plain);
    // A missing folder is fine, but a path that exists and is no folder is an error, and the file
    // found there keeps its content.
    EXPECT_THROW(store.removeExpiredSetAside(now), DataFileError);
    EXPECT_THROW(store.save({entry("하나")}), DataFileError);
    EXPECT_EQ(fileContents(plain), "x");
}

TEST_F(HistoryStoreTest, AWriteThatRunsOutOfSpaceLeavesTheEarlierFileWhole) {
    store.save({entry("하나")});
    const QByteArray before = fileContents(store.file());
    // Large enough that the writer bypasses its buffer.
    const std::vector<HistoryEntry> many(500, entry(std::string(100, 'x')));
    {
        // The cap is the size of the one-entry file, while 500 transcripts of 100 characters need
        // over 50000 bytes, so the write cannot finish. The block ends the limit before the checks
        // that follow.
        const fakes::FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        EXPECT_THROW(store.save(many), DataFileError);
    }
    EXPECT_EQ(fileContents(store.file()), before);
    // A partly written temporary file left behind would show up as a second name.
    EXPECT_EQ(files(), QStringList{QStringLiteral("history.json")});
}

TEST_F(HistoryStoreTest, AReadOnlyFolderRefusesTheSaveAndKeepsTheFile) {
    store.save({entry("하나")});
    const QByteArray before = fileContents(store.file());
    const fakes::ReadOnlyFolder readOnly(folder);
    // Some users, such as root, can write in spite of mode 0500. The test is then skipped, because
    // the save would succeed and prove nothing.
    if (!readOnly.holds()) {
        GTEST_SKIP() << "neither mode 0500 nor the immutable attribute stops this user from writing here";
    }
    EXPECT_THROW(store.save({}), DataFileError);
    EXPECT_EQ(fileContents(store.file()), before);
}

TEST(HistoryStore, RandomIdsDiffer) {
    EXPECT_NE(randomUuid(), randomUuid());
    // A default Uuid must not come out as a random one, or entries could not be told from ones
    // without an id.
    EXPECT_NE(randomUuid(), Uuid());
}

} // namespace
} // namespace wordlark
