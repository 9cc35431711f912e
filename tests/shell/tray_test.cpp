/*
 * Runs the tray and its menu model on fake models and checks what a user would meet: the menu's
 * actions, the icon, the tooltip and the effects of choosing an item. A test changes the models,
 * lets the event loop run so that the menu catches up, then compares the menu read back from its
 * actions with the content computed straight from the recording model. Other tests cover when the
 * icon appears, the rows offered to the window's view, and the drawn icons. The order of change,
 * event processing and reading matters, because the menu's rows follow the models only once events
 * are processed.
 */
#include "shell/tray.h"
#include "views/model_set.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace wordlark {
namespace {

using MenuContent::Entry;
using namespace std::chrono_literals;

// Builds a menu model on the fakes and a tray on that menu model. The callbacks given to the menu
// model only record what was asked for, in `opened`, `updateChecks` and `quits`, so a test can
// choose "quit" without ending the test program.
class TrayTest : public testing::Test {
protected:
    TrayTest() {
        menu = std::make_unique<MenuModel>(
            *models.recording, models.pasteboard, models.workspace, models.systemSettings,
            MenuModel::Actions{[this](MainModel::Section section) { opened.push_back(section); },
                               [this] { ++updateChecks; },
                               [this] {
                                   ++quits;
                               }});
        // The availability check reads `trayAvailable` each time it is called, so a test can make
        // a tray appear after construction. The 20 ms between checks keeps the tests that wait for
        // several of them short.
        tray = std::make_unique<Tray>(*menu, Tray::Options{[this] { return trayAvailable; }, 20ms});
    }

    // What the menu shows after the model's last change has been taken in.
    std::vector<Entry> shown() {
        // Row changes are announced from the event loop, not at the moment of the change; without
        // this the menu could still show the state before it.
        QCoreApplication::processEvents();
        std::vector<Entry> entries;
        for (QAction* action : tray->menu().actions()) {
            if (action->isSeparator()) {
                entries.push_back(Entry::separator());
                continue;
            }
            Entry entry;
            // An action's object name carries the name of its menu action, so an empty one marks a
            // plain line of text. The same name gives `entry.action` below.
            entry.kind = action->objectName().isEmpty() ? Entry::Kind::line : Entry::Kind::item;
            entry.text = action->text().toStdString();
            entry.shortcut = action->shortcut().toString().toStdString();
            entry.enabled = action->isEnabled();
            entry.action = MenuContent::actionNamed(action->objectName().toStdString());
            entries.push_back(entry);
        }
        return entries;
    }

    std::vector<Entry> expected() const {
        // Computed from the recording model without going through the tray, so a menu that missed
        // a change differs from it. It can't catch wrong wording, which is why some tests also
        // compare literal texts.
        return MenuContent::entries({models.recording->phase(), models.recording->problem(),
                                     models.recording->lastSummary(), models.recording->lastTranscript(),
                                     models.recording->lastRecording().has_value()});
    }

    // Chooses the menu item with the given action name. Events are processed first so that the
    // lookup sees the current rows, and again afterwards so that the effects have arrived when the
    // test checks them. A missing item fails the test, but the assertion returns only from this
    // helper and the test's remaining lines still run.
    void trigger(const char* item) {
        QCoreApplication::processEvents();
        auto* action = tray->menu().findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        QCoreApplication::processEvents();
    }

    // QIcon has no equality operator, so icons are compared by their pixels at one fixed size.
    static QImage picture(const QIcon& icon) { return icon.pixmap(22, 22).toImage(); }

    // Declaration order matters: members are destroyed in reverse, so the tray goes before the
    // menu model it was built on, and the menu model before the fakes.
    fakes::ModelSet models;
    bool trayAvailable = false;
    std::unique_ptr<MenuModel> menu;
    std::unique_ptr<Tray> tray;
    std::vector<MainModel::Section> opened;
    int updateChecks = 0;
    int quits = 0;
};

TEST_F(TrayTest, TheMenuIsTheContentOfTheModelsStateAndFollowsIt) {
    EXPECT_EQ(shown(), expected());
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().front().text, "말하기 키를 누르고 말해 보세요");

    models.dictate();
    ASSERT_TRUE(models.recording->lastSummary().has_value());
    EXPECT_EQ(shown(), expected());

    models.pressFn();
    ASSERT_EQ(models.recording->phase(), RecordingPhase::recording);
    EXPECT_EQ(shown(), expected());
    EXPECT_EQ(shown().front().text, "듣고 있어요 · 말하기 키를 다시 누르면 끝나요");
}

TEST_F(TrayTest, QuitCarriesTheControlQShortcut) {
    const auto entries = shown();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().text, "끝내기");
    EXPECT_EQ(entries.back().shortcut, "Ctrl+Q");
    trigger("quit");
    EXPECT_EQ(quits, 1);
}

// Qt reads "&" in an action's text as a mnemonic mark and a tab as the start of the shortcut
// column. The ampersand is therefore doubled and the tab becomes a space: "A & B\tC" turns into "A
// && B C", which is drawn with a single ampersand.
TEST_F(TrayTest, MenuTextsAreShownLiterally) {
    models.polishing = SummaryOutcome::of(SummaryOutcome::Kind::failed);
    models.transcription = TranscriptionOutcome::finished(Transcript::transcript("A & B\tC"), {});
    models.dictate();
    ASSERT_EQ(models.recording->lastTranscript(), "A & B\tC");
    const auto entries = shown();
    const auto preview = std::find_if(entries.begin(), entries.end(), [](const Entry& entry) {
        return entry.kind == Entry::Kind::line && entry.text.starts_with("A ");
    });
    ASSERT_NE(preview, entries.end());
    EXPECT_EQ(preview->text, "A && B C");
}

TEST_F(TrayTest, TheOpenItemsShowTheMainWindowOnTheirSection) {
    for (const char* item : {"openHome", "openHistory", "openVocabulary", "openSettings"}) {
        trigger(item);
    }
    EXPECT_EQ(opened, (std::vector<MainModel::Section>{MainModel::Section::home, MainModel::Section::history,
                                                       MainModel::Section::vocabulary,
                                                       MainModel::Section::settings}));
    trigger("checkForUpdates");
    EXPECT_EQ(updateChecks, 1);
}

TEST_F(TrayTest, CopyingAgainPutsTheTextOnTheClipboard) {
    models.dictate();
    ASSERT_TRUE(models.recording->lastSummary() && models.recording->lastTranscript());
    // Other text is copied first, so whatever the dictation left on the clipboard can't satisfy
    // the checks below.
    models.pasteboard.copyElsewhere(QStringLiteral("다른 것"));
    trigger("copySummary");
    EXPECT_EQ(models.pasteboard.text, QString::fromStdString(*models.recording->lastSummary()));
    trigger("copyTranscript");
    EXPECT_EQ(models.pasteboard.text, QString::fromStdString(*models.recording->lastTranscript()));
    EXPECT_EQ(models.recording->problem(), std::nullopt);
}

TEST_F(TrayTest, AFailedCopyReportsTheClipboardProblem) {
    models.dictate();
    std::vector<Outcome> outcomes;
    // Set only after the dictation, so the list holds just the outcome of the failed copy.
    models.recording->outcomeListeners = {[&](const Outcome& outcome) {
        outcomes.push_back(outcome);
    }};
    models.pasteboard.failWrites = true;
    trigger("copySummary");
    EXPECT_EQ(models.recording->problem(), Problem::clipboardFailed);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::problem(Problem::clipboardFailed)}));
    EXPECT_EQ(shown(), expected());
}

TEST_F(TrayTest, ListeningOpensTheLastRecordingFile) {
    models.dictate();
    ASSERT_TRUE(models.recording->lastRecording().has_value());
    trigger("playRecording");
    ASSERT_EQ(models.workspace.opened.size(), 1u);
    EXPECT_EQ(models.workspace.opened[0],
              QUrl::fromLocalFile(QString::fromStdString(models.recording->lastRecording()->string())));
}

TEST_F(TrayTest, TheMicrophoneProblemLeadsToTheMicrophoneSettings) {
    models.microphone.answer = MicrophoneAccess::denied;
    models.pressFn();
    // The refusal may arrive only after the key press has returned, so the event loop runs until
    // the problem is reported, for at most two seconds.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return models.recording->problem() == Problem::microphoneAccess; }, 2000));
    EXPECT_EQ(tray->icon().toolTip(), QStringLiteral("마이크를 쓸 수 없음"));
    EXPECT_EQ(picture(tray->icon().icon()), picture(Tray::image("mic.slash")));
    trigger("allowMicrophone");
    EXPECT_EQ(models.systemSettings.opened,
              (std::vector<QUrl>{QUrl(QString::fromUtf8(SystemSettingsAddress::microphone.data()))}));
}

TEST_F(TrayTest, GrantingInputMonitoringAndRetryingClearsTheProblem) {
    // As when watching the keyboard was refused at start.
    models.recording->report(Problem::hotkeyAccess);
    ASSERT_EQ(models.recording->problem(), Problem::hotkeyAccess);
    EXPECT_EQ(tray->icon().toolTip(), QStringLiteral("마이크를 쓸 수 없음"));
    EXPECT_EQ(shown(), expected());
    trigger("allowHotkey");
    EXPECT_EQ(models.systemSettings.opened,
              (std::vector<QUrl>{QUrl(QString::fromUtf8(SystemSettingsAddress::inputMonitoring.data()))}));

    // Opening the settings page is one step and retrying is another; the problem is checked as
    // gone only after the retry, when the tooltip is the idle one again.
    trigger("retryHotkey");
    EXPECT_EQ(models.recording->problem(), std::nullopt);
    EXPECT_EQ(shown(), expected());
    EXPECT_EQ(tray->icon().toolTip(), QStringLiteral("Wordlark"));
}

TEST_F(TrayTest, TheIconAndTooltipFollowThePhase) {
    EXPECT_EQ(tray->icon().toolTip(), QStringLiteral("Wordlark"));
    EXPECT_EQ(picture(tray->icon().icon()), picture(Tray::image("MenuBarIcon")));
    models.pressFn();
    EXPECT_EQ(tray->icon().toolTip(), QStringLiteral("Wordlark, 듣는 중"));
    // Keeps the transcription unanswered after the second press, so the phase that follows
    // recording lasts long enough to be checked. It is released at the end so that the dictation
    // isn't left pending.
    models.holdTranscription = true;
    models.pressFn();
    EXPECT_EQ(tray->icon().toolTip(), QStringLiteral("Wordlark, 다듬는 중"));
    models.releaseTranscription();
}

TEST_F(TrayTest, WithATrayTheIconShowsAtOnceAndTheWindowHasNoMenu) {
    trayAvailable = true;
    QSignalSpy appeared(tray.get(), &Tray::appeared);
    EXPECT_TRUE(tray->start());
    EXPECT_TRUE(tray->icon().isVisible());
    EXPECT_FALSE(menu->inWindow());
    // Three times the 20 ms interval, enough for a repeated check to show itself. `appeared` is
    // meant for a tray that comes later, so one that is there at the start must not emit it.
    QTest::qWait(60);
    EXPECT_EQ(appeared.count(), 0);
}

// A start at login can come before the panel, or the desktop has no tray at all: the window carries the menu
// until a tray appears, and then the icon shows.
TEST_F(TrayTest, WithoutATrayTheWindowCarriesTheMenuUntilOneAppears) {
    QSignalSpy appeared(tray.get(), &Tray::appeared);
    QSignalSpy inWindowChanges(menu.get(), &MenuModel::inWindowChanged);
    EXPECT_FALSE(tray->start());
    EXPECT_FALSE(tray->icon().isVisible());
    EXPECT_TRUE(menu->inWindow());
    // Asked again several times meanwhile, and still none.
    QTest::qWait(100);
    EXPECT_FALSE(tray->icon().isVisible());
    EXPECT_EQ(appeared.count(), 0);

    trayAvailable = true;
    ASSERT_TRUE(appeared.wait(2000));
    EXPECT_TRUE(tray->icon().isVisible());
    EXPECT_FALSE(menu->inWindow());
    // The single change is the one from true to false. The menu model thus already counts as in
    // the window before `start()`, which changes nothing when there is no tray.
    EXPECT_EQ(inWindowChanges.count(), 1);
    // It stops asking once the icon shows.
    QTest::qWait(100);
    EXPECT_EQ(appeared.count(), 1);
}

TEST_F(TrayTest, TheMenuModelsRowsAreItsEntriesForTheView) {
    models.dictate();
    const std::vector<Entry> entries = menu->entries();
    EXPECT_EQ(entries, expected());
    const QVariantList rows = menu->rows();
    // The loop below indexes both lists together, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QVariantMap row = rows[static_cast<qsizetype>(i)].toMap();
        const Entry& entry = entries[i];
        SCOPED_TRACE(entry.text);
        const char* kind = entry.kind == Entry::Kind::item   ? "item"
                           : entry.kind == Entry::Kind::line ? "line"
                                                             : "separator";
        EXPECT_EQ(row.value("kind").toString(), QString::fromLatin1(kind));
        EXPECT_EQ(row.value("text").toString().toStdString(), entry.text);
        EXPECT_EQ(row.value("shortcut").toString().toStdString(), entry.shortcut);
        // Compared as actions, not as strings, so a row without an action matches an entry without
        // one.
        EXPECT_EQ(MenuContent::actionNamed(row.value("action").toString().toStdString()), entry.action);
    }
}

TEST_F(TrayTest, ChoosingARowByNameCarriesOutItsAction) {
    menu->choose(QStringLiteral("openVocabulary"));
    menu->choose(QStringLiteral("checkForUpdates"));
    menu->choose(QStringLiteral("quit"));
    // Lines and separators have no action; a name of none does nothing.
    menu->choose(QString());
    menu->choose(QStringLiteral("format"));
    EXPECT_EQ(opened, (std::vector<MainModel::Section>{MainModel::Section::vocabulary}));
    EXPECT_EQ(updateChecks, 1);
    EXPECT_EQ(quits, 1);
}

// The menus are rebuilt from the rows: a change made by a row's own action must not take that row away
// while its action runs.
TEST_F(TrayTest, TheRowsChangeOnceAfterTheChangesThatCausedThem) {
    models.dictate();
    // Delivers the change signal still pending from the dictation before the spy exists; otherwise
    // it would blur the count below.
    QCoreApplication::processEvents();
    QSignalSpy changes(menu.get(), &MenuModel::rowsChanged);
    models.recording->report(Problem::hotkeyAccess);
    models.pasteboard.failWrites = true;
    menu->perform(MenuContent::Action::copySummary);
    ASSERT_EQ(models.recording->problem(), Problem::clipboardFailed);
    // The reported problem and the failed copy are two changes, yet nothing is signalled while
    // they happen. Both are then covered by one signal from the event loop.
    EXPECT_EQ(changes.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(shown(), expected());
}

TEST(TrayImage, BothIconsAreDrawnAndDiffer) {
    const QImage artwork = Tray::image("MenuBarIcon").pixmap(22, 22).toImage();
    const QImage symbol = Tray::image("mic.slash").pixmap(22, 22).toImage();
    // Counts the pixels that are more than about half opaque; colour plays no part.
    const auto inked = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
            }
        }
        return count;
    };
    // Each covers a fair part of its square, neither all of it.
    for (const QImage& image : {artwork, symbol}) {
        // At 22 by 22 there are 484 pixels, and integer division gives bounds of 48 and 363, so 49
        // to 362 inked pixels pass. An empty picture fails the first check and a filled square the
        // second.
        EXPECT_GT(inked(image), 22 * 22 / 10);
        EXPECT_LT(inked(image), 22 * 22 * 3 / 4);
    }
    EXPECT_NE(artwork, symbol);
}

} // namespace
} // namespace wordlark
