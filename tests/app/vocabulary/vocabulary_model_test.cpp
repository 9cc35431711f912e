/*
 * Runs VocabularyModel against real files in a temporary folder, with a fixed clock and a log that
 * keeps its lines. Opening a model reads vocabulary.json, and changes go to the list in memory and
 * then to that file, so opening a second model on the same folder plays the part of a restart. The
 * tests compare three things: the entries in memory, the bytes on disk and the trouble shown to
 * the user. An unreadable file must never be lost: it is moved aside, or saving stops.
 */
#include "app/vocabulary/vocabulary_model.h"
#include "support/data_files.h"
#include "support/fake_log.h"
#include "vocabulary/vocabulary_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using fakes::fileContents;
using fakes::writeFile;
using ::testing::StartsWith;
using Trouble = VocabularyModel::Trouble;

// The seconds of this time end up in the name that setAside() expects, so two unreadable files met
// in one test compete for the same name.
const system_clock::time_point now{1700000000s};

class VocabularyModelTest : public ::testing::Test {
protected:
    // Creates the folder before the test body runs. A test that needs a folder that cannot be used
    // changes the member afterwards, before it calls open().
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder)); }

    std::unique_ptr<VocabularyModel> open() {
        return std::make_unique<VocabularyModel>(folder, log, [] { return now; });
    }
    QString file() const { return QDir(folder).filePath(QStringLiteral("vocabulary.json")); }
    QString setAside() const {
        return QDir(folder).filePath(QStringLiteral("vocabulary-unreadable-1700000000.json"));
    }
    // Decodes the file itself, without a model, so it shows what was really saved and not what is
    // in memory.
    std::vector<VocabularyEntry> stored() const {
        return VocabularyCodec::decode(fileContents(file()).toStdString());
    }
    // Returns the error messages in the order they were logged, and on the way checks the category
    // of every line, whatever its level.
    std::vector<std::string> errors() const {
        std::vector<std::string> messages;
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.category, "vocabulary");
            if (line.level == LogLevel::error) {
                messages.push_back(line.message);
            }
        }
        return messages;
    }

    // Must be declared before folder, whose initialiser uses it, since members are initialised in
    // order of declaration. Its destructor removes the directory with all test files.
    QTemporaryDir temporary;
    QString folder = temporary.filePath(QStringLiteral("data"));
    fakes::FakeLog log;
};

TEST_F(VocabularyModelTest, FirstStartShowsTheDefaultsAndWritesNothingUntilTheFirstChange) {
    const auto model = open();
    EXPECT_EQ(model->entries(), Vocabulary::defaults());
    EXPECT_EQ(model->trouble(), std::nullopt);
    EXPECT_FALSE(model->isLocked());
    EXPECT_TRUE(model->termDraft().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file()));

    // The drafts are cleaned on the way in: the term loses its outer spaces, and "하나, ,둘" is split
    // at the commas with the blank piece dropped, which leaves two words. The new entry goes to
    // the front of the list.
    model->setTermDraft(QStringLiteral("  셋 "));
    model->setHeardAsDraft(QStringLiteral("하나, ,둘"));
    model->add();
    EXPECT_EQ(model->entries().front(), (VocabularyEntry{"셋", {"하나", "둘"}}));
    EXPECT_EQ(model->entries().size(), Vocabulary::defaults().size() + 1);
    EXPECT_TRUE(model->termDraft().isEmpty());
    EXPECT_TRUE(model->heardAsDraft().isEmpty());
    EXPECT_EQ(stored(), model->entries());
    EXPECT_EQ(open()->entries(), model->entries());
}

TEST_F(VocabularyModelTest, AStoredListIsUsedExactlyAsStored) {
    // An empty array is a valid list, unlike a file that does not exist, so the defaults must not
    // come back for a user who removed everything.
    writeFile(file(), "[]");
    EXPECT_TRUE(open()->entries().empty());

    writeFile(file(), R"([{"term":"Wordlark","heardAs":["워드락"]}])");
    EXPECT_EQ(open()->entries(), (std::vector<VocabularyEntry>{{"Wordlark", {"워드락"}}}));
}

TEST_F(VocabularyModelTest, AnUnreadableFileIsSetAsideAndTheNextChangeWritesAFreshOne) {
    // This is valid JSON, but the entry has no heardAs, and the codec does not accept that. An
    // empty heardAs array would do.
    const QByteArray unreadable = R"([{"term":"A"}])";
    writeFile(file(), unreadable);
    const auto model = open();
    EXPECT_EQ(model->entries(), Vocabulary::defaults());
    EXPECT_EQ(model->trouble(), Trouble::unreadable);
    EXPECT_FALSE(model->isLocked());
    EXPECT_EQ(fileContents(setAside()), unreadable);
    // The file is moved and not copied, which leaves the usual name free for the next save.
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_THAT(errors(), ::testing::ElementsAre(StartsWith("낱말 사전을 읽지 못했다: ")));

    model->remove(QStringLiteral("Claude"));
    EXPECT_EQ(model->trouble(), std::nullopt);
    // The change starts from the defaults that were shown, so the fresh file holds all of them
    // except the removed entry.
    EXPECT_EQ(stored(), Vocabulary::remove("Claude", Vocabulary::defaults()));
    EXPECT_EQ(fileContents(setAside()), unreadable);
}

TEST_F(VocabularyModelTest, ASecondUnreadableFileInTheSameSecondLocksTheModel) {
    writeFile(file(), "first");
    // The model is dropped at once; opening it is enough to move "first" aside. The second open
    // then finds that name taken, because the clock has not moved. Replacing the older copy would
    // destroy it, so the model locks instead.
    open();
    writeFile(file(), "second");
    const auto model = open();
    EXPECT_TRUE(model->isLocked());
    EXPECT_EQ(model->trouble(), Trouble::locked);
    EXPECT_EQ(model->entries(), Vocabulary::defaults());
    // One error comes from the first open and two from the second: the failed read, then the
    // failed move.
    EXPECT_THAT(errors(), ::testing::ElementsAre(StartsWith("낱말 사전을 읽지 못했다: "),
                                                 StartsWith("낱말 사전을 읽지 못했다: "),
                                                 StartsWith("읽지 못한 낱말 사전을 옮기지 못했다: ")));

    // Changes still reach the list in memory, and each one shows the locked message again.
    model->setTermDraft(QStringLiteral("Wordlark"));
    model->add();
    EXPECT_EQ(model->entries().front().term, "Wordlark");
    EXPECT_EQ(model->trouble(), Trouble::locked);
    model->apply({});
    EXPECT_TRUE(model->entries().empty());
    EXPECT_EQ(model->trouble(), Trouble::locked);
    // Neither the added word nor the emptied list reached the disk, so both unreadable files keep
    // their bytes.
    EXPECT_EQ(fileContents(file()), "second");
    EXPECT_EQ(fileContents(setAside()), "first");
}

// Case does not make a term new: "claude" is a duplicate of Claude. A word that another entry
// already uses is a clash, whether it is typed as the term or among the words heard. A comma, an
// angle bracket or a line break makes a term unusable.
TEST_F(VocabularyModelTest, ARejectedEntryReportsWhyAndChangesNothing) {
    struct Case {
        const char* term;
        const char* heardAs;
        Trouble trouble;
    };
    const Case cases[] = {
        {"   ", "", Trouble::blank},     {"claude", "", Trouble::duplicate},
        {"클로드", "", Trouble::clash},  {"새 낱말", "지피티", Trouble::clash},
        {"a,b", "", Trouble::unusable},  {"a<b", "", Trouble::unusable},
        {"a\nb", "", Trouble::unusable},
    };
    for (const Case& c : cases) {
        const auto model = open();
        model->setTermDraft(QString::fromUtf8(c.term));
        model->setHeardAsDraft(QString::fromUtf8(c.heardAs));
        model->add();
        EXPECT_EQ(model->trouble(), c.trouble) << c.term;
        // The drafts stay as typed, spaces included, so the user can correct them instead of
        // starting over.
        EXPECT_EQ(model->termDraft(), QString::fromUtf8(c.term));
        EXPECT_EQ(model->heardAsDraft(), QString::fromUtf8(c.heardAs));
        EXPECT_EQ(model->entries(), Vocabulary::defaults());
        EXPECT_FALSE(QFileInfo::exists(file())) << c.term;
    }
}

TEST_F(VocabularyModelTest, ARejectionStaysWhileEditingAndASuccessfulAddClearsIt) {
    const auto model = open();
    model->setTermDraft(QStringLiteral("Claude"));
    model->add();
    ASSERT_EQ(model->trouble(), Trouble::duplicate);
    EXPECT_EQ(model->troubleMessage(), QStringLiteral("이미 있는 낱말이에요."));

    // Editing a draft does not judge it again; the old message stays until the next add.
    model->setTermDraft(QStringLiteral("Wordlark"));
    EXPECT_EQ(model->trouble(), Trouble::duplicate);
    // Attached after the rejection, so the single signal counted below is the one that clears it.
    QSignalSpy troubleChanged(model.get(), &VocabularyModel::troubleChanged);
    model->add();
    EXPECT_EQ(model->trouble(), std::nullopt);
    EXPECT_TRUE(model->troubleMessage().isEmpty());
    EXPECT_EQ(troubleChanged.count(), 1);
}

TEST_F(VocabularyModelTest, RemovingTheLastEntrySavesAnEmptyArray) {
    writeFile(file(), R"([{"term":"A","heardAs":[]}])");
    const auto model = open();
    QSignalSpy entriesChanged(model.get(), &VocabularyModel::entriesChanged);
    // Removal matches the term exactly, unlike the duplicate check. "a" finds nothing and sends no
    // signal, which is why entriesChanged is counted once at the end.
    model->remove(QStringLiteral("a"));
    EXPECT_EQ(model->entries().size(), 1u);
    model->remove(QStringLiteral("A"));
    EXPECT_TRUE(model->entries().empty());
    EXPECT_EQ(fileContents(file()), "[]");
    EXPECT_EQ(entriesChanged.count(), 1);
}

TEST_F(VocabularyModelTest, RestoringTheDefaultsSavesEvenWhenNothingIsMissing) {
    const auto model = open();
    // A blank term is rejected first so that there is a trouble to clear. It writes no file, so
    // what stored() reads below can only come from restoreDefaults().
    model->setTermDraft(QStringLiteral(" "));
    model->add();
    ASSERT_EQ(model->trouble(), Trouble::blank);
    model->restoreDefaults();
    EXPECT_EQ(model->trouble(), std::nullopt);
    EXPECT_EQ(stored(), Vocabulary::defaults());
}

TEST_F(VocabularyModelTest, AFailedSaveKeepsTheChangeAndTheNextSaveClearsTheMessage) {
    const QString plain = temporary.filePath(QStringLiteral("plain"));
    writeFile(plain, "x");
    // A folder below a plain file cannot be created, whatever rights the user running the test
    // has.
    folder = plain + QStringLiteral("/data");
    const auto model = open();
    // Opening is no trouble here: a file that cannot exist looks the same as a first start.
    ASSERT_EQ(model->trouble(), std::nullopt);

    model->remove(QStringLiteral("Claude"));
    EXPECT_EQ(model->trouble(), Trouble::saveFailed);
    EXPECT_EQ(model->entries(), Vocabulary::remove("Claude", Vocabulary::defaults()));
    EXPECT_THAT(errors(), ::testing::ElementsAre(StartsWith("낱말 사전을 저장하지 못했다: ")));

    // With the plain file gone the path becomes possible, but nothing in the test creates the
    // folder; the save has to do that.
    ASSERT_TRUE(QFile::remove(plain));
    model->remove(QStringLiteral("GPT"));
    EXPECT_EQ(model->trouble(), std::nullopt);
    EXPECT_EQ(stored(), model->entries());
    // Two fewer than the defaults: the removal whose save failed was kept in memory and is written
    // along with the second one.
    EXPECT_EQ(stored().size(), Vocabulary::defaults().size() - 2);
}

TEST_F(VocabularyModelTest, TheScreenGetsOneRowPerEntryAndTheCount) {
    writeFile(file(),
              R"([{"term":"Next.js","heardAs":["넥스트 JS","next js"]},{"term":"토큰","heardAs":[]}])");
    const auto model = open();
    VocabularyEntryList* rows = model->rows();
    ASSERT_EQ(rows->rowCount(), 2);
    // Asks for a fresh index on every call, so the same helper still reads the right row after the
    // add below has shifted the rows.
    const auto role = [rows](int row, VocabularyEntryList::Role which) {
        return rows->data(rows->index(row), which).toString();
    };
    EXPECT_EQ(role(0, VocabularyEntryList::termRole), QStringLiteral("Next.js"));
    EXPECT_EQ(role(0, VocabularyEntryList::heardAsRole), QStringLiteral("넥스트 JS, next js"));
    // An entry with no heard words shows a dash instead of an empty cell.
    EXPECT_EQ(role(1, VocabularyEntryList::heardAsRole), QStringLiteral("—"));
    EXPECT_EQ(model->countLine(), QStringLiteral("2개"));

    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
    model->setTermDraft(QStringLiteral("Wordlark"));
    model->add();
    // The new entry arrives as a single inserted row at the top, without a reset that would make a
    // view rebuild all its rows.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(role(0, VocabularyEntryList::termRole), QStringLiteral("Wordlark"));
    EXPECT_EQ(model->countLine(), QStringLiteral("3개"));
}

// The messages come from a static function, so neither a folder nor a model is needed here.
TEST(VocabularyModelMessages, EveryTroubleHasItsMessage) {
    EXPECT_EQ(VocabularyModel::message(Trouble::clash),
              "다른 낱말이 이미 쓰고 있는 말이 들어 있어요. 「이렇게 들려요」를 확인해 주세요.");
    EXPECT_EQ(VocabularyModel::message(Trouble::unusable),
              "낱말에는 쉼표, 꺾쇠(< >), 줄바꿈을 넣을 수 없어요.");
    EXPECT_EQ(VocabularyModel::message(Trouble::locked),
              "저장해 둔 낱말 사전을 읽지 못했어요. 그 파일을 지키려고 지금 바꾸는 것은 저장하지 않아요.");
    EXPECT_EQ(VocabularyModel::message(Trouble::unreadable),
              "저장해 둔 낱말 사전을 읽지 못해 따로 옮겨 두고 기본 낱말로 열었어요.");
    EXPECT_EQ(VocabularyModel::message(Trouble::saveFailed),
              "낱말 사전을 저장하지 못했어요. 앱을 끄면 방금 바꾼 것이 사라질 수 있어요.");
}

} // namespace
} // namespace wordlark
