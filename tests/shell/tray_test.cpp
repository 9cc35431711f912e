#include "shell/tray.h"
#include "views/model_set.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace wordlark {
namespace {

using MenuContent::Entry;

class TrayTest : public testing::Test {
protected:
    TrayTest() {
        tray = std::make_unique<Tray>(
            *models.recording, models.pasteboard, models.workspace, models.systemSettings,
            Tray::Actions{[this](MainModel::Section section) { opened.push_back(section); },
                          [this] { ++updateChecks; },
                          [this] {
                              ++quits;
                          }});
    }

    // What the menu shows after the model's last change has been taken in.
    std::vector<Entry> shown() {
        QCoreApplication::processEvents();
        std::vector<Entry> entries;
        for (QAction* action : tray->menu().actions()) {
            if (action->isSeparator()) {
                entries.push_back(Entry::separator());
                continue;
            }
            Entry entry;
            entry.kind = action->objectName().isEmpty() ? Entry::Kind::line : Entry::Kind::item;
            entry.text = action->text().toStdString();
            entry.shortcut = action->shortcut().toString().toStdString();
            entry.enabled = action->isEnabled();
            for (int i = 0; i <= static_cast<int>(MenuContent::Action::quit); ++i) {
                const auto candidate = static_cast<MenuContent::Action>(i);
                if (action->objectName() == QString::fromUtf8(MenuContent::actionName(candidate).data())) {
                    entry.action = candidate;
                }
            }
            entries.push_back(entry);
        }
        return entries;
    }

    std::vector<Entry> expected() const {
        return MenuContent::entries({models.recording->phase(), models.recording->problem(),
                                     models.recording->lastSummary(), models.recording->lastTranscript(),
                                     models.recording->lastRecording().has_value()});
    }

    void trigger(const char* item) {
        QCoreApplication::processEvents();
        auto* action = tray->menu().findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        QCoreApplication::processEvents();
    }

    static QImage picture(const QIcon& icon) { return icon.pixmap(22, 22).toImage(); }

    fakes::ModelSet models;
    std::unique_ptr<Tray> tray;
    std::vector<MainModel::Section> opened;
    int updateChecks = 0;
    int quits = 0;
};

TEST_F(TrayTest, TheMenuIsTheContentOfTheModelsStateAndFollowsIt) {
    EXPECT_EQ(shown(), expected());
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().front().text, "fn을 누르고 말해 보세요");

    models.dictate();
    ASSERT_TRUE(models.recording->lastSummary().has_value());
    EXPECT_EQ(shown(), expected());

    models.pressFn();
    ASSERT_EQ(models.recording->phase(), RecordingPhase::recording);
    EXPECT_EQ(shown(), expected());
    EXPECT_EQ(shown().front().text, "듣고 있어요 · fn을 다시 누르면 끝나요");
}

TEST_F(TrayTest, QuitCarriesTheControlQShortcut) {
    const auto entries = shown();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().text, "끝내기");
    EXPECT_EQ(entries.back().shortcut, "Ctrl+Q");
    trigger("quit");
    EXPECT_EQ(quits, 1);
}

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
    models.holdTranscription = true;
    models.pressFn();
    EXPECT_EQ(tray->icon().toolTip(), QStringLiteral("Wordlark, 다듬는 중"));
    models.releaseTranscription();
}

TEST(TrayImage, BothIconsAreDrawnAndDiffer) {
    const QImage artwork = Tray::image("MenuBarIcon").pixmap(22, 22).toImage();
    const QImage symbol = Tray::image("mic.slash").pixmap(22, 22).toImage();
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
        EXPECT_GT(inked(image), 22 * 22 / 10);
        EXPECT_LT(inked(image), 22 * 22 * 3 / 4);
    }
    EXPECT_NE(artwork, symbol);
}

} // namespace
} // namespace wordlark
