/*
 * Runs the whole program in one process over faked ports, and checks what start-up decides, makes
 * and removes, and how recording, onboarding, island, history and settings act together. A test
 * builds a Program, changes its fakes or puts files in its folder, and only then calls start(),
 * which hands everything over and turns the event loop once. From there it drives the program by
 * key presses, models or a socket, and reads back the fakes, the windows and the files. Results
 * that need more turns of the loop are awaited with qWaitFor; the others are checked straight
 * away.
 */
#include "platform/linux/evdev_key_events.h"
#include "shell/application.h"
#include "support/fake_audio_recorder.h"
#include "support/fake_platform.h"
#include "support/input_event_fifo.h"
#include "support/local_http_server.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

// Compared as a whole line, so the category, the level and the message all have to match.
const fakes::FakeLog::Line newerCopyEnds{"launch", LogLevel::standard, "이미 떠 있어서 새로 뜬 쪽을 끝낸다"};

// The program over fakes of every port, in a folder of its own, ready to dictate: the microphone granted, the
// keyboard watched and fn free. A transcription gives `heard`.
class Program {
public:
    Program() {
        ports.microphone.state = MicrophoneAccess::granted;
        ports.inputMonitoring.granted = true;
        ports.audioInputs.inputs = {{"BuiltIn", "내장 마이크"}};
        // Taken from the list, so that the default and the one listed input are the same device.
        ports.audioInputs.defaultDevice = ports.audioInputs.inputs.front();
    }

    // The app goes first, while the fakes, the folder and the server it was given are still alive.
    // The turn of the loop then handles what its teardown left queued, so that nothing spills into
    // the next test.
    ~Program() {
        app.reset();
        QCoreApplication::processEvents();
    }

    // Runs the start-up and the first turn of the event loop, where the launch decision is made.
    WordlarkApp& start() {
        auto made = std::make_unique<fakes::FakeAudioRecorder>();
        made->keepsFile = true;
        // The plain pointer is taken before the ownership moves into the options. It is good only
        // as long as the new owner keeps the recorder.
        recorder = made.get();
        WordlarkApp::Options options;
        options.recorder = std::move(made);
        options.checkRecorder = std::make_unique<fakes::FakeAudioRecorder>();
        options.dictation = {
            [this](std::filesystem::path, std::string,
                   std::optional<std::vector<std::string>>) -> QCoro::Task<TranscriptionOutcome> {
                // `heard` is read when the transcription runs, not when the program starts, so a
                // test can change it between two dictations.
                co_return TranscriptionOutcome::finished(Transcript::transcript(heard), {});
            },
            [](SummaryRequest, SummaryModel, SummaryRoute, std::optional<std::string>,
               std::vector<std::string>) -> QCoro::Task<SummaryOutcome> {
                co_return SummaryOutcome::summary("다듬은 글.");
            }};
        options.findAgents = [] {
            return ProviderSet{};
        };
        // The recording reads the time from `now`, which stands still until dictate() moves it.
        // Both folders lie inside the test's own, so no real recording is touched.
        options.recording = {[this] { return path("recordings"); }, [this] { return now; }, 250ms,
                             [this] {
                                 return path("temporary");
                             }};
        options.dataFolder = folder.filePath(QStringLiteral("data"));
        // A download the onboarding starts waits on this machine's server and never ends.
        speechServer.reply(fakes::LocalHttpServer::Reply::Mode::neverAnswer);
        options.speechModelsUrl = QUrl(speechServer.base());
        // The test that asks for a reopen builds the socket's path from this same folder and home.
        // If either changes here, it has to change there too.
        options.singleInstance = SingleInstanceOptions{path("run"), "/home/someone", [] {
                                                       }};
        options.sendToTerminal = [](std::string, bool) -> QCoro::Task<bool> {
            co_return false;
        };
        // The run folder is made here, but the data folder is left to the program: one test checks
        // that a copy which ends at once never makes it.
        std::filesystem::create_directories(path("run"));
        app = std::make_unique<WordlarkApp>(
            [this](const PlatformHooks&) {
                // The program gets its ports through take(), yet the fakes stay reachable in
                // `ports`. That is how tests go on steering them and reading their records after
                // the start.
                Platform platform = ports.take();
                if (keyboard) {
                    // Moved out, so `keyboard` is null from here on, and key presses on
                    // `ports.keyEvents` no longer reach the program.
                    platform.keyEvents = std::move(keyboard);
                }
                return platform;
            },
            std::move(options));
        QCoreApplication::processEvents();
        return *app;
    }

    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }

    // A whole dictation, from the first fn press to its outcome.
    void dictate() {
        ports.keyEvents.pressFn();
        QCoreApplication::processEvents();
        // The first press starts the recording and the second ends it. Without this step the clock
        // would show the same time at both, and the recording would have no length.
        now += 3s;
        ports.keyEvents.pressFn();
        QCoreApplication::processEvents();
    }

    fakes::FakePlatform ports;
    // The keyboard the program reads instead of the fake one, when a test gives one.
    std::unique_ptr<KeyEvents> keyboard;
    QTemporaryDir folder;
    fakes::LocalHttpServer speechServer;
    // A fixed start, so that no result depends on the day or the speed of the machine running the
    // test.
    std::chrono::system_clock::time_point now{std::chrono::seconds(1765000000)};
    std::string heard = "안녕하세요";
    fakes::FakeAudioRecorder* recorder = nullptr;
    std::unique_ptr<WordlarkApp> app;
};

// A window that has never been opened is null, and counts as not shown, so callers need no check
// of their own.
bool shown(const QWindow* window) {
    return window != nullptr && window->isVisible();
}

TEST(Application, ANewerCopyEndsBeforeAnythingIsMadeOrTouched) {
    Program program;
    // Process 3000 was launched 5 s before this copy, which makes this one the newer of the two
    // and the one that has to end.
    program.ports.runningCopies.listed = {{3000, program.ports.runningCopies.self.launchDate.value() - 5s}};
    // A running copy removes a leftover recording, as the next test shows. That this one survives
    // tells that the copy ended before it got that far.
    std::filesystem::create_directories(program.path("recordings"));
    std::ofstream(program.path("recordings") / "LEFT.m4a") << "audio";

    const WordlarkApp& app = program.start();
    EXPECT_FALSE(app.isRunning());
    EXPECT_EQ(program.ports.log.lines, std::vector<fakes::FakeLog::Line>{newerCopyEnds});
    EXPECT_TRUE(std::filesystem::exists(program.path("recordings") / "LEFT.m4a")) << "no dictation was made";
    EXPECT_FALSE(std::filesystem::exists(program.path("data")));
    EXPECT_EQ(program.ports.settings.writes, 0);
    EXPECT_EQ(program.ports.keyEvents.starts, 0);
    EXPECT_TRUE(QGuiApplication::topLevelWindows().isEmpty());
}

TEST(Application, TheRunningCopyMakesEverythingThenWatchesTheKeyboardLast) {
    Program program;
    std::filesystem::create_directories(program.path("recordings"));
    std::ofstream(program.path("recordings") / "LEFT.m4a") << "audio";
    std::filesystem::create_directories(program.path("data"));
    // Shaped like the temporary file of a save in progress: the name of the real file, then a
    // suffix of six characters. The lone bracket is a history cut off after its first byte.
    std::ofstream(program.path("data") / "history.json.Xy12Zq") << "[";

    WordlarkApp& app = program.start();
    ASSERT_TRUE(app.isRunning());
    EXPECT_FALSE(std::filesystem::exists(program.path("recordings") / "LEFT.m4a"))
        << "the dictation removes what an earlier run left";
    EXPECT_FALSE(std::filesystem::exists(program.path("data") / "history.json.Xy12Zq"))
        << "a save cut short by a kill leaves nothing behind";
    EXPECT_TRUE(QFileInfo(app.dataFolder()).isDir());
    EXPECT_EQ(program.ports.keyEvents.starts, 1);
    ASSERT_FALSE(program.ports.log.lines.empty());
    // The start is logged last of all, so the last line is the one to look at, whatever else was
    // logged before it.
    const fakes::FakeLog::Line& started = program.ports.log.lines.back();
    EXPECT_EQ(started.category, "launch");
    // The version is part of this text, so a new version number has to be entered here as well.
    EXPECT_EQ(started.message, "Wordlark 0.1.0 시작 (데이터 폴더: " + app.dataFolder().toStdString() + ")");

    // Watching started after every callback was connected: the very first press reaches the island.
    program.ports.keyEvents.pressFn();
    QCoreApplication::processEvents();
    EXPECT_TRUE(app.recording().isRecording());
    EXPECT_TRUE(shown(app.islandPanel().window()));
}

TEST(Application, AnOutcomeReachesTheOnboardingFirstThenTheIsland) {
    Program program;
    WordlarkApp& app = program.start();
    // The try-it step is where the onboarding shows a dictation's outcome as its own result, so it
    // is opened before anything is dictated.
    app.onboarding().go(OnboardingStep::tryIt);
    program.dictate();
    // The onboarding has its result by the time dictate() returns. The island's card may need more
    // turns of the loop, so that one is awaited.
    ASSERT_TRUE(app.onboarding().tryResult().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.island().hasResult(); }, 2000));

    // The next start clears both: the onboarding's result first, then the island's card.
    std::vector<std::string> told;
    // Both signals write into one list, so the order of the names in `told` is the order in which
    // the two models changed.
    QObject::connect(&app.onboarding(), &OnboardingModel::tryResultChanged, &app.onboarding(),
                     [&] { told.push_back("onboarding"); });
    QObject::connect(&app.island(), &IslandModel::resultChanged, &app.island(),
                     [&] { told.push_back("island"); });
    program.ports.keyEvents.pressFn();
    QCoreApplication::processEvents();
    EXPECT_EQ(told, (std::vector<std::string>{"onboarding", "island"}));
    EXPECT_FALSE(app.onboarding().tryResult().has_value());
    EXPECT_FALSE(app.island().hasResult());

    // A problem is shown by both in the same order.
    told.clear();
    // A reported problem reaches both models within the call itself, which is why the checks
    // follow without a turn of the event loop.
    app.recording().report(Problem::clipboardFailed);
    EXPECT_EQ(told, (std::vector<std::string>{"onboarding", "island"}));
    EXPECT_TRUE(app.onboarding().tryResult().has_value());
    EXPECT_TRUE(app.island().hasResult());
}

TEST(Application, EachDictationBecomesAHistoryEntryWithTheHeardTextOnlyWhenCorrected) {
    Program program;
    WordlarkApp& app = program.start();
    // The entry says that "워드락", when heard, is to be written "Wordlark". add() takes both drafts,
    // and the check below makes sure it accepted them, as the rest of the test depends on the
    // correction.
    app.vocabulary().setTermDraft(QStringLiteral("Wordlark"));
    app.vocabulary().setHeardAsDraft(QStringLiteral("워드락"));
    app.vocabulary().add();
    ASSERT_FALSE(app.vocabulary().trouble().has_value());

    // The first text holds the term, so it is stored as "Wordlark 좋다" with "워드락 좋다" kept as heard.
    // The second has nothing to correct, so its `heard` stays empty.
    program.heard = "워드락 좋다";
    program.dictate();
    program.heard = "안녕하세요";
    program.dictate();

    // An entry may arrive some turns of the loop after its dictation, so both are awaited before
    // either is looked at. The size check also guards the indexing below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.history().entries().size() == 2; }, 2000));
    const std::vector<HistoryEntry>& entries = app.history().entries();
    // Newest first.
    EXPECT_EQ(entries[0].transcript, "안녕하세요");
    EXPECT_EQ(entries[0].heard, std::nullopt);
    EXPECT_EQ(entries[1].transcript, "Wordlark 좋다");
    EXPECT_EQ(entries[1].heard, std::optional<std::string>("워드락 좋다"));
    EXPECT_NE(entries[0].id, entries[1].id);
    EXPECT_EQ(entries[0].summary, std::optional<std::string>("다듬은 글."));
    EXPECT_TRUE(entries[0].modelName.has_value());
}

TEST(Application, TheLaunchDecisionOpensTheRightWindowAndAlwaysStartsTheIsland) {
    enum class Shows { nothing, onboarding, home, settings };
    // `finished` is the stored end of the onboarding, `ready` the permission to watch the
    // keyboard, and `polishingStored` a setting left by earlier use. The second and third cases
    // both have that setting but no finished onboarding: with the permission the program counts as
    // upgraded, opens the home and stores the onboarding as finished; without it the onboarding
    // shows. A launch at login opens no window, whatever else holds.
    const struct {
        const char* label;
        bool atLogin;
        bool finished;
        bool ready;
        bool polishingStored;
        Shows shows;
        bool finishedAfter;
    } cases[] = {
        {"first launch", false, false, true, false, Shows::onboarding, false},
        {"first launch, nothing granted yet", false, false, false, true, Shows::onboarding, false},
        {"an upgrade from a version without onboarding", false, false, true, true, Shows::home, true},
        {"onboarded and ready", false, true, true, false, Shows::home, true},
        {"onboarded, a permission revoked", false, true, false, false, Shows::settings, true},
        {"at login, never onboarded", true, false, false, false, Shows::nothing, false},
        {"at login, onboarded", true, true, true, false, Shows::nothing, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh Program for each case, since the settings and files of one launch would change
        // the decision of the next.
        Program program;
        program.ports.loginItem.launchedAtLogin = c.atLogin;
        program.ports.inputMonitoring.granted = c.ready;
        // When not finished, the key is left out rather than stored as false, as it would be on a
        // machine where the program never ran.
        if (c.finished) {
            program.ports.settings.values.insert(QStringLiteral("onboardingFinished"), true);
        }
        if (c.polishingStored) {
            // Even a stored false is enough to tell an earlier use, as the upgrade case shows.
            program.ports.settings.values.insert(QStringLiteral("summaryOn"), false);
        }
        WordlarkApp& app = program.start();

        EXPECT_EQ(shown(app.onboardingWindow().window()), c.shows == Shows::onboarding);
        EXPECT_EQ(shown(app.mainWindow().window()), c.shows == Shows::home || c.shows == Shows::settings);
        if (c.shows == Shows::settings) {
            EXPECT_EQ(app.mainModel().section(), MainModel::Section::settings);
        } else {
            // This holds as well when no main window opens: the model starts on the home section
            // and stays there.
            EXPECT_EQ(app.mainModel().section(), MainModel::Section::home);
        }
        EXPECT_EQ(program.ports.settings.value(QStringLiteral("onboardingFinished")).toBool(),
                  c.finishedAfter);
        EXPECT_EQ(app.islandPanel().window(), nullptr) << "the island has nothing to show yet";
    }
}

TEST(Application, TheOnboardingDownloadsTheSpeechModelIntoTheDataFolderWhenThereIsNone) {
    const SpeechModelInfo& standard = SpeechModelCatalogue::defaultModel();
    // The two passes differ in one file, so the download can depend on nothing but whether a model
    // is there.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "a model installed" : "no model");
        Program program;
        if (installed) {
            std::filesystem::create_directories(program.path("data") / "models");
            // A tiny file under the model's own name is enough for it to count as installed.
            std::ofstream(program.path("data") / "models" / standard.fileName()) << "ggml";
        }
        WordlarkApp& app = program.start();
        // No setting is stored in either pass, so both are first launches and both open the
        // onboarding.
        ASSERT_TRUE(shown(app.onboardingWindow().window()));
        EXPECT_EQ(app.speechModelDownloads().folder(), program.path("data") / "models");
        // The server never answers, so a download that was started is sure to be still running at
        // this point.
        EXPECT_EQ(app.speechModelDownloads().isDownloading(standard), !installed);
        if (!installed) {
            // The request crosses a real local connection, so it arrives some time after the
            // start.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !program.speechServer.requests.isEmpty(); }, 2000));
            EXPECT_EQ(program.speechServer.requests.front().path,
                      "/" + QByteArray::fromStdString(standard.fileName()));
        }
    }
}

TEST(Application, OpeningAWindowLooksAtTheModelsFolderAgain) {
    Program program;
    program.ports.settings.values.insert(QStringLiteral("onboardingFinished"), true);
    // The chosen model has no file in the new data folder, so the status starts out as missing.
    program.ports.settings.values.insert(QStringLiteral("speechModel"), QStringLiteral("small"));
    WordlarkApp& app = program.start();
    ASSERT_TRUE(shown(app.mainWindow().window()));
    EXPECT_EQ(app.speechModel().status().state, SpeechModelTexts::State::missing);

    // A model file put there by hand while the window was closed.
    app.mainWindow().window()->close();
    std::filesystem::create_directories(program.path("data") / "models");
    std::ofstream(program.path("data") / "models" / SpeechModelCatalogue::find("small")->fileName())
        << "ggml";
    // What the program knows of the folder is not refreshed by the new file. Showing the window is
    // what makes it look again, so this check has to come before show().
    EXPECT_FALSE(app.speechModel().installed());
    app.mainWindow().show();
    EXPECT_TRUE(app.speechModel().installed());
    EXPECT_EQ(app.speechModel().status().state, SpeechModelTexts::State::ready);
}

TEST(Application, ThePermissionWatcherRunsWhileEitherWindowIsOpen) {
    for (const bool mainFirst : {true, false}) {
        SCOPED_TRACE(mainFirst ? "the main window closes first" : "the onboarding closes first");
        Program program;
        WordlarkApp& app = program.start();
        ASSERT_TRUE(shown(app.onboardingWindow().window()));
        // A first launch has already opened the onboarding, so from here both windows are open.
        app.mainWindow().show();
        EXPECT_TRUE(app.setup().isWatching());

        // Both windows exist by now, so neither pointer is null. They are taken before any
        // closing, so the two orders can share the checks below.
        QWindow* first = mainFirst ? app.mainWindow().window() : app.onboardingWindow().window();
        QWindow* second = mainFirst ? app.onboardingWindow().window() : app.mainWindow().window();
        first->close();
        EXPECT_FALSE(first->isVisible());
        EXPECT_TRUE(app.setup().isWatching()) << "the other window is still open";
        second->close();
        EXPECT_FALSE(app.setup().isWatching());
    }
}

TEST(Application, ReopeningShowsTheMainWindowOnItsSection) {
    Program program;
    // A launch at login opens no window, so the first reopening has to make the main window and
    // not just show it again.
    program.ports.loginItem.launchedAtLogin = true;
    WordlarkApp& app = program.start();
    EXPECT_EQ(app.mainWindow().window(), nullptr);

    // This plays the part of a second copy that asks the running one to show itself. The request
    // comes in through the event loop, so the window is awaited.
    ASSERT_TRUE(requestReopen(reopenSocketPath(program.path("run"), "/home/someone")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(app.mainWindow().window()); }, 2000));
    EXPECT_EQ(app.mainModel().section(), MainModel::Section::home);

    // A section other than the home is chosen before closing, to tell a reopening that keeps the
    // section from one that goes back to the start.
    app.mainWindow().show(MainModel::Section::vocabulary);
    app.mainWindow().window()->close();
    ASSERT_TRUE(requestReopen(reopenSocketPath(program.path("run"), "/home/someone")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(app.mainWindow().window()); }, 2000));
    EXPECT_EQ(app.mainModel().section(), MainModel::Section::vocabulary);
}

// Choosing the key in the settings, through the real keyboard reader on a FIFO and the real settings screen.
TEST(Application, AKeyChosenInTheSettingsDictatesFromTheNextPressWithoutARestart) {
    Program program;
    QTemporaryDir keyboards;
    fakes::InputEventFifo fifo{keyboards.filePath(QStringLiteral("keyboard"))};
    // The real reader takes the place of the fake keyboard, so in this test keys have to go
    // through the FIFO.
    program.keyboard = std::make_unique<EvdevKeyEvents>(std::vector<std::string>{fifo.path()});
    program.ports.settings.values.insert(QStringLiteral("onboardingFinished"), true);
    WordlarkApp& app = program.start();
    app.mainWindow().show(MainModel::Section::settings);
    QQuickWindow* window = app.mainWindow().window();
    ASSERT_NE(window, nullptr);
    // Tall enough that the settings page shows the key's row without scrolling.
    window->resize(window->width(), 1000);
    // The view takes the window's new size once the window system has answered the resize.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->contentItem()->childItems().value(0)->height() == window->height(); }, 2000));
    auto* button = window->contentItem()->findChild<QQuickItem*>(QStringLiteral("dictationKeyButton"));
    auto* detail = window->contentItem()->findChild<QQuickItem*>(QStringLiteral("dictationKeyRow:detail"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(detail, nullptr);
    // Until the layout has given the button a width, its centre cannot be worked out and a click
    // could miss it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible() && button->width() > 0; }, 2000));
    // The click's place is worked out anew each time, from the button's centre to window
    // coordinates, because the texts around it change between clicks and may move it.
    const auto clickChange = [&] {
        QTest::mouseClick(window, Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QCoreApplication::processEvents();
    };
    // Sends a press (1) and a release (0), waits until the reader has taken both from the FIFO,
    // then lets the program handle them. A failed ASSERT leaves only this lambda, not the test.
    const auto type = [&](unsigned short code) {
        fifo.key(code, 1);
        fifo.key(code, 0);
        ASSERT_TRUE(fifo.waitUntilRead());
        QCoreApplication::processEvents();
    };

    // The first click makes the screen wait for a key, and the same button then offers to stop
    // waiting.
    clickChange();
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("그만두기"));
    // A letter is refused because it is needed for writing. The refusal also ends the waiting: the
    // reason shows, nothing is stored and the button offers the change again, so the next try
    // needs a new click.
    type(KEY_A);
    EXPECT_EQ(
        detail->property("text").toString(),
        QStringLiteral("A 키는 글을 쓸 때 누르는 키라서 고를 수 없어요. 오른쪽 Ctrl, Pause, F13처럼 쓰지 "
                       "않는 키를 골라 주세요"));
    EXPECT_FALSE(program.ports.settings.values.contains(QStringLiteral("hotkeyKey")));
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("바꾸기"));

    clickChange();
    type(KEY_RIGHTCTRL);
    // The key is stored by its name, the same one the kernel's header gives it, and not by its
    // number.
    EXPECT_EQ(program.ports.settings.values.value(QStringLiteral("hotkeyKey")),
              QVariant(QStringLiteral("KEY_RIGHTCTRL")));
    EXPECT_EQ(detail->property("text").toString(),
              QStringLiteral("오른쪽 Ctrl 키는 따로 하는 일이 없어서 말하기 키로 알맞아요"));
    EXPECT_EQ(app.recording().phase(), RecordingPhase::idle) << "the answer itself dictates nothing";

    // Choosing a key replaces fn, it does not add to it. The reader is still the one from the
    // start, so the change took effect while it was running.
    type(KEY_FN);
    EXPECT_EQ(app.recording().phase(), RecordingPhase::idle) << "fn is an ordinary key now";
    type(KEY_RIGHTCTRL);
    // type() sends the release as well, so the recording has to go on after a short tap of the
    // key.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.recording().phase() == RecordingPhase::recording; }, 2000));
}

} // namespace
} // namespace wordlark
