#include "app/history/history_model.h"
#include "history/history_codec.h"
#include "support/data_files.h"
#include "support/fake_log.h"
#include "support/fake_timers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using fakes::fileContents;
using fakes::writeFile;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using Trouble = HistoryModel::Trouble;

// A fixed moment, so ages and file names can be written as plain numbers. The set-aside name in
// the fixture repeats these seconds, and the seven-day limit falls at 1700000000 - 604800 =
// 1699395200.
const system_clock::time_point start{1700000000s};

// Gives a fresh random id on each call, so two entries with the same words still compare as
// different. Optional parts such as the summary are left unset; tests that need them fill them in
// afterwards.
HistoryEntry entry(std::string transcript, system_clock::time_point date = start) {
    HistoryEntry made;
    made.id = randomUuid();
    made.date = date;
    made.seconds = 4;
    made.transcript = std::move(transcript);
    return made;
}

// Holds the state the model's callbacks reach back into. The lambdas passed in by open() capture
// this fixture, so a model must not outlive it; tests keep theirs in a local variable, which is
// destroyed first.
class HistoryModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder)); }

    // Uses the value folder has at the time of the call, so a test that redirects the folder does
    // so beforehand. The clock lambda reads now whenever the model asks, which lets a test move
    // time under an open model by assigning to now.
    std::unique_ptr<HistoryModel> open(milliseconds copiedFor = 1500ms) {
        return std::make_unique<HistoryModel>(
            folder, log,
            [this](const std::string& text) {
                // Recorded before the result is returned, so attempts that fail are listed too.
                copies.push_back(text);
                return clipboardWorks;
            },
            HistoryModel::Options{[this] { return now; }, copiedFor, timers.maker()});
    }
    QString file() const { return QDir(folder).filePath(QStringLiteral("history.json")); }
    // The name the model gives an unreadable file while the clock stands at start. A test that
    // moves now before opening would need another name.
    QString setAside() const {
        return QDir(folder).filePath(QStringLiteral("history-unreadable-1700000000.json"));
    }
    // Reads the disk rather than the model, so comparing it with entries() proves that a change
    // was really saved.
    std::vector<HistoryEntry> stored() const {
        return HistoryCodec::decode(fileContents(file()).toStdString());
    }
    void store(const std::vector<HistoryEntry>& entries) {
        writeFile(file(), QByteArray::fromStdString(HistoryCodec::encode(entries)));
    }
    // Returns the error messages in the order they were logged and, on the way, checks the
    // category of every logged line, including those below error level. That check happens just in
    // tests that call this.
    std::vector<std::string> errors() const {
        std::vector<std::string> messages;
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.category, "history");
            if (line.level == LogLevel::error) {
                messages.push_back(line.message);
            }
        }
        return messages;
    }

    // Must stay declared above folder, whose initialiser uses it. Its destructor removes the
    // directory and everything the test put there.
    QTemporaryDir temporary;
    QString folder = temporary.filePath(QStringLiteral("data"));
    fakes::FakeLog log;
    fakes::FakeTimers timers;
    system_clock::time_point now = start;
    std::vector<std::string> copies;
    bool clipboardWorks = true;
};

// Opening on an empty folder must not create history.json; the file first appears with a save.
TEST_F(HistoryModelTest, AFirstStartHasNoHistoryAndWritesNothing) {
    const auto model = open();
    EXPECT_TRUE(model->entries().empty());
    EXPECT_EQ(model->trouble(), std::nullopt);
    EXPECT_EQ(model->copiedText(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_TRUE(log.lines.empty());
}

// Entries and set-aside files share the same seven-day limit, and an age of exactly seven days
// counts as expired. The entry 604800 s old goes, and so does the file stamped 1699395200, while
// the file stamped one second later stays. File age is taken from the number in the name, since
// both files are written during the test.
TEST_F(HistoryModelTest, StartingDropsExpiredEntriesAndOldSetAsideFiles) {
    const HistoryEntry fresh = entry("어제", start - 86400s);
    store({fresh, entry("일주일 전", start - 604800s)});
    writeFile(QDir(folder).filePath(QStringLiteral("history-unreadable-1699395200.json")), "old");
    writeFile(QDir(folder).filePath(QStringLiteral("history-unreadable-1699395201.json")), "young");

    const auto model = open();
    EXPECT_EQ(model->entries(), std::vector<HistoryEntry>{fresh});
    // Expiry at start is written back at once, without waiting for the next change.
    EXPECT_EQ(stored(), std::vector<HistoryEntry>{fresh});
    EXPECT_FALSE(
        QFileInfo::exists(QDir(folder).filePath(QStringLiteral("history-unreadable-1699395200.json"))));
    EXPECT_TRUE(
        QFileInfo::exists(QDir(folder).filePath(QStringLiteral("history-unreadable-1699395201.json"))));
    EXPECT_TRUE(errors().empty());
}

TEST_F(HistoryModelTest, AnUnreadableFileIsSetAsideAndTheNoticeOutlivesLaterSaves) {
    // Well-formed JSON, but not a complete entry, so decoding fails on content rather than on
    // syntax.
    writeFile(file(), R"([{"id":"x"}])");
    const auto model = open();
    EXPECT_TRUE(model->entries().empty());
    EXPECT_EQ(model->trouble(), Trouble::setAside);
    // The unreadable bytes are kept unchanged under the new name, which frees history.json for new
    // saves.
    EXPECT_EQ(fileContents(setAside()), R"([{"id":"x"}])");
    EXPECT_THAT(errors(), ElementsAre(StartsWith("기록을 읽지 못했다: ")));

    const HistoryEntry said = entry("새로 말한 것");
    model->add(said);
    EXPECT_EQ(stored(), std::vector<HistoryEntry>{said});
    // A successful save does not clear this notice, unlike the one for a failed save.
    EXPECT_EQ(model->trouble(), Trouble::setAside);
}

TEST_F(HistoryModelTest, WhenTheFileCanBeNeitherReadNorMovedNothingIsSaved) {
    writeFile(file(), "first");
    // This model is destroyed at once; it is opened for its side effect of moving "first" to the
    // set-aside name. The clock does not move, so the next open wants the same name, finds it
    // taken and must leave both files alone.
    open();
    writeFile(file(), "second");
    const auto model = open();
    EXPECT_EQ(model->trouble(), Trouble::locked);
    // One read failure from each of the two opens, then the failed move from the second.
    EXPECT_THAT(errors(), ElementsAre(StartsWith("기록을 읽지 못했다: "), StartsWith("기록을 읽지 못했다: "),
                                      StartsWith("읽지 못한 기록 파일을 옮기지 못했다: ")));

    // While locked, changes still work in memory but none may be written, not even deleteAll,
    // because saving would overwrite the one copy of the unreadable data.
    model->add(entry("하나"));
    model->add(entry("둘"));
    ASSERT_EQ(model->entries().size(), 2u);
    EXPECT_EQ(model->entries().front().transcript, "둘");
    model->deleteAll();
    EXPECT_EQ(model->trouble(), Trouble::locked);
    EXPECT_EQ(fileContents(file()), "second");
    EXPECT_EQ(fileContents(setAside()), "first");
}

TEST_F(HistoryModelTest, AFailedSaveIsReportedUntilASaveSucceeds) {
    const QString plain = temporary.filePath(QStringLiteral("plain"));
    writeFile(plain, "x");
    // A folder beneath a regular file can't be created, so saving fails, yet opening finds no
    // history there and reports no trouble.
    folder = plain + QStringLiteral("/data");
    const auto model = open();
    ASSERT_EQ(model->trouble(), std::nullopt);

    model->add(entry("하나"));
    EXPECT_EQ(model->trouble(), Trouble::saveFailed);
    EXPECT_EQ(
        model->troubleMessage(),
        QStringLiteral("기록을 저장하지 못했어요. 방금 바꾼 것이 다음에 켤 때 그대로가 아닐 수 있어요."));
    EXPECT_EQ(model->entries().size(), 1u);
    EXPECT_THAT(errors(), ElementsAre(StartsWith("기록을 저장하지 못했다: ")));

    // With the obstacle gone, the next save creates the missing folder itself. It writes the whole
    // list, so the entry whose own save failed reaches the disk too and two are stored.
    ASSERT_TRUE(QFile::remove(plain));
    model->add(entry("둘"));
    EXPECT_EQ(model->trouble(), std::nullopt);
    EXPECT_EQ(stored(), model->entries());
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(HistoryModelTest, ASetAsideNoticeComesBackAfterASaveFailureIsMended) {
    writeFile(file(), "unreadable");
    const auto model = open();
    ASSERT_EQ(model->trouble(), Trouble::setAside);
    // An empty directory in the place of history.json makes the save fail. The path is free for it
    // because opening has already moved the unreadable file away.
    ASSERT_TRUE(QDir().mkpath(file()));
    model->add(entry("하나"));
    EXPECT_EQ(model->trouble(), Trouble::saveFailed);
    ASSERT_TRUE(QDir().rmdir(file()));
    model->add(entry("둘"));
    // A save failure covers the earlier notice without replacing it, so a successful save brings
    // back setAside rather than no trouble.
    EXPECT_EQ(model->trouble(), Trouble::setAside);
}

TEST_F(HistoryModelTest, CleanupFailureIsLoggedAndTheHistoryStillWorks) {
    const QString plain = temporary.filePath(QStringLiteral("plain"));
    writeFile(plain, "x");
    // The history folder is itself a regular file here, so looking for old set-aside files fails.
    // That is logged but not raised as trouble, since the user has lost nothing.
    folder = plain;
    const auto model = open();
    EXPECT_EQ(model->trouble(), std::nullopt);
    EXPECT_THAT(errors(), ElementsAre(StartsWith("옮겨 둔 기록 파일을 지우지 못했다: ")));
}

TEST_F(HistoryModelTest, AddingPutsTheEntryFirstAndDropsWhatExpired) {
    // One second short of the limit: kept on opening, but 604800 s old once the clock moves on by
    // a second, so the next add drops it.
    const HistoryEntry old = entry("오래된 것", start - 604799s);
    store({old});
    const auto model = open();
    ASSERT_EQ(model->entries().size(), 1u);

    now = start + 1s;
    const HistoryEntry said = entry("새 것", now);
    model->add(said);
    EXPECT_EQ(model->entries(), std::vector<HistoryEntry>{said});
    EXPECT_EQ(stored(), model->entries());
}

TEST_F(HistoryModelTest, PruningSavesOnlyWhenSomethingExpired) {
    const HistoryEntry older = entry("먼저", start - 86400s);
    const HistoryEntry newer = entry("나중", start);
    store({newer, older});
    const auto model = open();
    // Overwrites the file behind the model's back as a marker: any save would replace the text, so
    // finding it intact proves that prune wrote nothing.
    writeFile(file(), "untouched");
    model->prune();
    EXPECT_EQ(fileContents(file()), "untouched");

    // Six days on, the older entry is 518400 + 86400 = 604800 s old and expires, while the newer
    // one is six days old and stays. The save comes from memory, so it also replaces the marker
    // text.
    now = start + 6 * 86400s;
    QSignalSpy entriesChanged(model.get(), &HistoryModel::entriesChanged);
    model->prune();
    EXPECT_EQ(model->entries(), std::vector<HistoryEntry>{newer});
    EXPECT_EQ(stored(), std::vector<HistoryEntry>{newer});
    EXPECT_EQ(entriesChanged.count(), 1);
}

TEST_F(HistoryModelTest, DeletesOneEntryOrAll) {
    const HistoryEntry a = entry("가"), b = entry("나"), c = entry("다");
    // The same entry is stored twice on purpose: deleting by id must remove every entry carrying
    // it, leaving a and c.
    store({a, b, c, b});
    const auto model = open();
    // Text that is no valid id is ignored rather than treated as an error.
    model->deleteEntry(QStringLiteral("not an id"));
    EXPECT_EQ(model->entries(), (std::vector<HistoryEntry>{a, b, c, b}));
    // An id given in lower case must match as well.
    model->deleteEntry(QString::fromStdString(b.id.string()).toLower());
    EXPECT_EQ(model->entries(), (std::vector<HistoryEntry>{a, c}));
    EXPECT_EQ(stored(), model->entries());
    model->deleteAll();
    EXPECT_TRUE(model->entries().empty());
    // Deleting everything saves an empty list rather than removing the file.
    EXPECT_EQ(fileContents(file()), "[]");
}

TEST_F(HistoryModelTest, SearchFiltersTheResultsRowByRowButNeverTheEntries) {
    HistoryEntry polished = entry("클로드에게 물어봐");
    // The Latin spelling occurs just in the summary, so the match below shows that summaries are
    // searched and that case is ignored.
    polished.summary = "Claude에게 물어보세요.";
    const HistoryEntry plain = entry("회의는 3시");
    store({polished, plain});
    const auto model = open();
    // The list object stays the same across queries, so the reference and the spies remain
    // attached while its rows change.
    HistoryEntryList& results = *model->results();
    QSignalSpy resultsChanged(model.get(), &HistoryModel::resultsChanged);
    QSignalSpy removed(&results, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&results, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&results, &QAbstractItemModel::modelReset);

    model->setQuery(QStringLiteral("CLAUDE"));
    EXPECT_EQ(results.entries(), std::vector<HistoryEntry>{polished});
    EXPECT_EQ(results.rowCount(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model->entries().size(), 2u);
    // Setting the same query again changes nothing and must not signal.
    model->setQuery(QStringLiteral("CLAUDE"));
    EXPECT_EQ(resultsChanged.count(), 1);
    // A query of blanks counts as no query, so the hidden row returns.
    model->setQuery(QStringLiteral("  "));
    EXPECT_EQ(results.entries(), (std::vector<HistoryEntry>{polished, plain}));
    EXPECT_EQ(inserted.count(), 1);
    // Rows must be inserted and removed singly. A model reset would make views discard the state
    // they keep for the rows that stay.
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(HistoryModelTest, TheSearchFollowsEveryChangeOfTheEntries) {
    store({entry("회의록 정리"), entry("점심 메뉴")});
    const auto model = open();
    const auto found = [&] {
        std::vector<std::string> transcripts;
        for (const HistoryEntry& shown : model->results()->entries()) {
            transcripts.push_back(shown.transcript);
        }
        return transcripts;
    };
    // Copied before anything is added, while lunch is still the last entry.
    const HistoryEntry lunch = model->entries().back();
    model->setQuery(QStringLiteral("회의"));
    EXPECT_THAT(found(), ElementsAre("회의록 정리"));

    model->add(entry("회의는 3시"));
    EXPECT_THAT(found(), ElementsAre("회의는 3시", "회의록 정리"));
    // The same id with other words is searched by its own words.
    HistoryEntry sameId = lunch;
    sameId.transcript = "회의실 예약";
    // Adding doesn't replace an entry with the same id: both are now listed, and each query finds
    // the one whose words fit.
    model->add(sameId);
    EXPECT_THAT(found(), ElementsAre("회의실 예약", "회의는 3시", "회의록 정리"));
    model->setQuery(QStringLiteral("점심"));
    EXPECT_THAT(found(), ElementsAre("점심 메뉴"));

    // Removes both entries with this id, so the room booking disappears from the other query as
    // well.
    model->deleteEntry(QString::fromStdString(lunch.id.string()));
    EXPECT_THAT(found(), ElementsAre());
    model->setQuery(QStringLiteral("회의"));
    EXPECT_THAT(found(), ElementsAre("회의는 3시", "회의록 정리"));
    // All remaining entries are dated start, so seven days later they reach the limit together.
    now += 7 * 24h;
    model->prune();
    EXPECT_THAT(found(), ElementsAre());
}

TEST_F(HistoryModelTest, TheRecentListHoldsTheThreeNewestAndFollowsChanges) {
    const HistoryEntry a = entry("가"), b = entry("나"), c = entry("다"), d = entry("라");
    store({a, b, c, d});
    const auto model = open();
    HistoryEntryList& recent = *model->recent();
    EXPECT_EQ(recent.entries(), (std::vector<HistoryEntry>{a, b, c}));
    // The link to the full history appears when there are more entries than the recent list shows:
    // four here, against three after the deletions below.
    EXPECT_TRUE(model->showsAllLink());
    QSignalSpy removed(&recent, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&recent, &QAbstractItemModel::rowsInserted);

    const HistoryEntry said = entry("새 것");
    model->add(said);
    EXPECT_EQ(recent.entries(), (std::vector<HistoryEntry>{said, a, b}));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    ASSERT_EQ(removed.count(), 1);
    // Argument 1 of both signals is the first affected row. The new row goes in at 0 before the
    // surplus one leaves, so the list briefly has four rows and the last is row 3; removing first
    // would have reported row 2.
    EXPECT_EQ(removed[0][1].toInt(), 3);

    for (const HistoryEntry& gone : {said, a}) {
        model->deleteEntry(QString::fromStdString(gone.id.string()));
    }
    // As entries are deleted, older ones move up into the freed places, which is how d comes in.
    EXPECT_EQ(recent.entries(), (std::vector<HistoryEntry>{b, c, d}));
    EXPECT_FALSE(model->showsAllLink());
    model->deleteAll();
    EXPECT_EQ(recent.rowCount(), 0);
    EXPECT_TRUE(model->isEmpty());
}

TEST_F(HistoryModelTest, ACardsRolesCarryWhatItShows) {
    HistoryEntry polished = entry("Claude 물어봐");
    polished.summary = "Claude에게 물어보세요.";
    polished.modelName = "Sonnet 5.5";
    polished.heard = "클로드 물어봐";
    store({polished, entry("<b>굵게</b>")});
    const auto model = open();
    const HistoryEntryList& results = *model->results();
    const QHash<int, QByteArray> names = results.roleNames();
    // Looks roles up by name, as a QML delegate does, so a renamed role fails here. An unknown
    // name would yield role 0.
    const auto role = [&](int row, const char* name) {
        return results.data(results.index(row), names.key(name));
    };
    EXPECT_EQ(role(0, "entryId").toString(), QString::fromStdString(polished.id.string()));
    // The main text is the summary when there is one and otherwise the transcript, as row 1 shows.
    EXPECT_EQ(role(0, "mainText").toString(), QStringLiteral("Claude에게 물어보세요."));
    EXPECT_EQ(role(0, "transcript").toString(), QStringLiteral("Claude 물어봐"));
    EXPECT_EQ(role(0, "heardLine").toString(), QStringLiteral("낱말 사전으로 고치기 전: 클로드 물어봐"));
    EXPECT_TRUE(role(0, "hasDisclosure").toBool());
    // Compares the end alone, because the line begins with the entry's time. The model name is
    // left out when the entry has none, as in row 1.
    EXPECT_TRUE(role(0, "metaLine").toString().endsWith(QStringLiteral(" · 4초 · Sonnet 5.5")));
    EXPECT_EQ(role(0, "copyLabel").toString(), QStringLiteral("복사"));
    EXPECT_EQ(role(0, "transcriptCopyLabel").toString(), QStringLiteral("말한 그대로 복사"));

    // Markup in dictated words is passed on as it stands, neither stripped nor escaped.
    EXPECT_EQ(role(1, "mainText").toString(), QStringLiteral("<b>굵게</b>"));
    EXPECT_EQ(role(1, "heardLine").toString(), QString());
    EXPECT_FALSE(role(1, "hasDisclosure").toBool());
    EXPECT_TRUE(role(1, "metaLine").toString().endsWith(QStringLiteral(" · 4초")));
    // Row 2 is past the end, so its index is invalid and the data must be an empty variant.
    EXPECT_FALSE(results.data(results.index(2), names.key("mainText")).isValid());
}

TEST_F(HistoryModelTest, CopyLabelsAndTimesAreToldToTheViews) {
    HistoryEntry polished = entry("말한 그대로");
    polished.summary = "다듬은 글";
    store({polished});
    const auto model = open();
    const HistoryEntryList& results = *model->results();
    const auto copyLabels = [&] {
        const QModelIndex row = results.index(0);
        return std::pair(results.data(row, HistoryEntryList::copyLabelRole).toString(),
                         results.data(row, HistoryEntryList::transcriptCopyLabelRole).toString());
    };
    QSignalSpy changed(&results, &QAbstractItemModel::dataChanged);

    model->copy(QStringLiteral("말한 그대로"));
    // The mark goes by the copied text: the label whose text equals it changes, and the other
    // keeps its usual wording.
    EXPECT_EQ(copyLabels(), std::pair(QStringLiteral("복사"), QStringLiteral("복사됨")));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(),
              (QList<int>{HistoryEntryList::copyLabelRole, HistoryEntryList::transcriptCopyLabelRole}));
    // Copying another text moves the mark, so the transcript's label goes back without waiting for
    // the timer.
    model->copy(QStringLiteral("다듬은 글"));
    EXPECT_EQ(copyLabels(), std::pair(QStringLiteral("복사됨"), QStringLiteral("말한 그대로 복사")));

    now += 24h;
    changed.clear();
    // Nothing has expired after one day, but prune must still announce the meta lines, because the
    // entry's time now reads as yesterday.
    model->prune();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{HistoryEntryList::metaLineRole});
    EXPECT_TRUE(results.data(results.index(0), HistoryEntryList::metaLineRole)
                    .toString()
                    .startsWith(QStringLiteral("어제 ")));
}

// The cards of the entries already listed were dated against an earlier clock: adding a dictation the next
// day reads every card's time again, in the search results and in the home's recent list alike.
TEST_F(HistoryModelTest, AddingReadsEveryCardsTimeAfresh) {
    store({entry("어제 한 말")});
    const auto model = open();
    now += 24h;
    QSignalSpy resultsChanged(model->results(), &QAbstractItemModel::dataChanged);
    QSignalSpy recentChanged(model->recent(), &QAbstractItemModel::dataChanged);
    model->add(entry("오늘 한 말", now));

    for (const auto& listAndSpy :
         {std::pair(model->results(), &resultsChanged), std::pair(model->recent(), &recentChanged)}) {
        // Named copies: clang 14 cannot capture structured bindings in a lambda.
        auto* const list = listAndSpy.first;
        QSignalSpy* const changed = listAndSpy.second;
        SCOPED_TRACE(list == model->results() ? "results" : "recent");
        ASSERT_EQ(list->rowCount(), 2);
        // Every row is told, with the meta line among the roles.
        const bool told = std::any_of(changed->begin(), changed->end(), [&](const QList<QVariant>& change) {
            return change[0].value<QModelIndex>().row() == 0 &&
                   change[1].value<QModelIndex>().row() == list->rowCount() - 1 &&
                   change[2].value<QList<int>>().contains(HistoryEntryList::metaLineRole);
        });
        EXPECT_TRUE(told);
        // Row 1 is the older entry, because the new one was put in at row 0.
        EXPECT_TRUE(list->data(list->index(1), HistoryEntryList::metaLineRole)
                        .toString()
                        .startsWith(QStringLiteral("어제 ")));
    }
}

TEST_F(HistoryModelTest, ThePlaceholderSaysWhyNothingIsListed) {
    const auto model = open();
    QSignalSpy resultsChanged(model.get(), &HistoryModel::resultsChanged);
    EXPECT_TRUE(model->showsPlaceholder());
    EXPECT_EQ(model->placeholderTitle(), QStringLiteral("아직 말한 것이 없어요"));
    EXPECT_EQ(model->placeholderSymbol(), QStringLiteral("waveform"));
    EXPECT_EQ(model->placeholderDescription(), QStringLiteral("말하기 키를 누르고 말해 보세요."));

    model->add(entry("회의는 3시"));
    EXPECT_FALSE(model->showsPlaceholder());
    EXPECT_EQ(model->placeholderTitle(), QString());
    model->setQuery(QStringLiteral("우주선"));
    EXPECT_TRUE(model->showsPlaceholder());
    EXPECT_EQ(model->placeholderTitle(), QStringLiteral("찾는 것이 없어요"));
    EXPECT_EQ(model->placeholderSymbol(), QStringLiteral("magnifyingglass"));
    EXPECT_EQ(model->placeholderDescription(), QStringLiteral("다른 말로 찾아 보세요."));
    // The query is still set, but an empty history takes precedence over a search without matches.
    model->deleteAll();
    EXPECT_EQ(model->placeholderTitle(), QStringLiteral("아직 말한 것이 없어요"));
    // One signal each for the add, the new query and the deletion.
    EXPECT_EQ(resultsChanged.count(), 3);
}

TEST_F(HistoryModelTest, AFailedCopyIsLoggedAndMarksNothing) {
    clipboardWorks = false;
    const auto model = open();
    model->copy(QStringLiteral("복사할 글"));
    // The clipboard was tried; the mark is withheld because it answered false.
    EXPECT_EQ(copies, std::vector<std::string>{"복사할 글"});
    EXPECT_EQ(model->copiedText(), std::nullopt);
    EXPECT_FALSE(model->copiedTextValue().isValid());
    EXPECT_THAT(errors(), ElementsAre("기록을 클립보드에 넣지 못했다"));
}

TEST_F(HistoryModelTest, ACopiedTextStaysMarkedForAWhileAfterTheLatestCopy) {
    const auto model = open(600ms);
    // The model creates its timer on construction, already set to the given interval, so it can be
    // inspected before any copy.
    fakes::FakeTimer& copiedFor = *timers.made.at(0);
    EXPECT_EQ(copiedFor.interval, 600ms);
    EXPECT_TRUE(copiedFor.singleShot);
    QSignalSpy copiedChanged(model.get(), &HistoryModel::copiedTextChanged);
    model->copy(QStringLiteral("다듬은 글"));
    EXPECT_EQ(model->copiedText(), "다듬은 글");
    EXPECT_TRUE(copiedFor.isActive());
    model->copy(QStringLiteral("다듬은 글"));
    EXPECT_EQ(copiedFor.starts, 2); // the second copy starts the wait again
    EXPECT_EQ(model->copiedText(), "다듬은 글");
    model->copy(QStringLiteral("말한 그대로"));
    EXPECT_EQ(model->copiedTextValue().toString(), QStringLiteral("말한 그대로"));
    copiedFor.elapse();
    EXPECT_EQ(model->copiedText(), std::nullopt);
    EXPECT_EQ(copies, (std::vector<std::string>{"다듬은 글", "다듬은 글", "말한 그대로"}));
    // The first copy, the change to another text and the timer running out each signal. Repeating
    // the same text restarts the wait but leaves the value as it was, so it doesn't.
    EXPECT_EQ(copiedChanged.count(), 3);
}

// Needs no fixture, as the messages are available without a model. The wording for a failed save
// is checked above, through troubleMessage().
TEST(HistoryModelMessages, EveryTroubleHasItsMessage) {
    EXPECT_EQ(HistoryModel::message(Trouble::setAside),
              "전에 말한 것을 읽지 못해 따로 옮겨 두고 새로 시작했어요.");
    EXPECT_EQ(HistoryModel::message(Trouble::locked),
              "전에 말한 것을 읽지 못했어요. 그 파일을 지키려고 지금은 새로 말한 것을 저장하지 않아요.");
}

} // namespace
} // namespace wordlark
