#include "app/island/island_layout.h"
#include "e2e/x11_driver.h"
#include "history/history_store.h"
#include "platform/app_identifier.h"
#include "platform/linux/system.h"
#include "support/input_event_fifo.h"
#include "support/local_http_server.h"
#include "support/program_home.h"
#include "support/tiny_whisper_model.h"
#include "support/wait_for.h"
#include "support/x11_test_window.h"
#include "vocabulary/vocabulary_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <memory>
#include <random>
#include <unistd.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

const QByteArray startLine = "[launch] Wordlark 0.1.0 시작";
const QByteArray recordingStarted = "[recording] 녹음 시작\n";

// What the user says, what the recogniser makes of it, the vocabulary's correction and the polished text.
const QString spoken = QStringLiteral("클로드에게 물어봐");
const std::string heard = "클로드에게 물어봐";
const std::string corrected = "Claude에게 물어봐";
const std::string polished = "Claude에게 물어보세요.";
const QByteArray apiKey = "sk-ant-e2e-열쇠";

// The real program under test services of this test's own (tests/e2e/CMakeLists.txt): a virtual display, a
// sound server whose default microphone hears what is played, and a keyring, none of them shared with other
// tests. Each case has a fresh home.
class EndToEndTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.available() && !qEnvironmentVariableIsEmpty("WORDLARK_TEST_KEYRING") &&
                    !qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            << "run this program through tests/support/with-services";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(driver.isConnected());
    }

    void TearDown() override {
        if (program && program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished(5000);
        }
        if (tmuxClient) {
            tmux({"kill-server"});
            tmuxClient->waitForFinished(2000);
        }
    }

    void launch(bool atLogin, const QList<QPair<QString, QString>>& extra = {}) {
        QProcessEnvironment environment = home.environment(atLogin);
        // Log lines as plain text, and no user's tmux server.
        for (const char* name : {"JOURNAL_STREAM", "TMUX", "ANTHROPIC_BASE_URL", "OPENAI_BASE_URL",
                                 "WORDLARK_KEYBOARD_DEVICES"}) {
            environment.remove(QString::fromUtf8(name));
        }
        for (const auto& [name, value] : extra) {
            environment.insert(name, value);
        }
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(environment);
        program->start(QStringLiteral(WORDLARK_PROGRAM), {});
        ASSERT_TRUE(fakes::waitForLogLine(*program, startLine, log)) << log.toStdString();
    }

    bool logged(const QByteArray& line, int limit = 20000) {
        return fakes::waitForLogLine(*program, line, log, limit);
    }

    void writeFile(const QString& path, const QByteArray& contents) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }

    void writeSettings(const QJsonObject& settings) {
        writeFile(home.configFolder() + QStringLiteral("/settings.json"), QJsonDocument(settings).toJson());
    }

    // Settings of a user who finished the onboarding and polishes with Haiku on their own key.
    void writePolishingSettings() {
        writeSettings({{"onboardingFinished", true},
                       {"summaryOn", true},
                       {"summaryModel", "claude-haiku-5-5"},
                       {"summaryBilling", "creditOnly"},
                       {"autoPaste", true}});
        writeFile(home.dataFolder() + QStringLiteral("/vocabulary.json"),
                  R"([{"term":"Claude","heardAs":["클로드"]}])");
        std::unique_ptr<Keychain> keychain = makeSystemKeychain();
        const QString service =
            QString::fromUtf8(appIdentifier.data(), static_cast<qsizetype>(appIdentifier.size()));
        ASSERT_EQ(fakes::waitFor(keychain->write(service, QStringLiteral("anthropic-api-key"), apiKey)),
                  KeychainStatus::success);
    }

    // The user's own whisper-cli, chosen in the settings, that keeps a copy of the audio it was given and
    // hears `text`, with a model where the program looks for one.
    void installWhisper(const std::string& text) {
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "previous=''\n"
                                              "for argument in \"$@\"; do\n"
                                              "  [ \"$previous\" = -f ] && cp \"$argument\" '%1'\n"
                                              "  previous=\"$argument\"\n"
                                              "done\n"
                                              "printf '%s\\n' '%2'\n")
                                   .arg(heardAudio(), QString::fromStdString(text));
        const QString path = home.filePath(QStringLiteral(".local/bin/whisper-cli"));
        writeFile(path, script.toUtf8());
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner));
        writeFile(home.dataFolder() + QStringLiteral("/models/ggml-base.bin"), "model");
        QFile file(home.configFolder() + QStringLiteral("/settings.json"));
        QJsonObject settings;
        if (file.open(QIODevice::ReadOnly)) {
            settings = QJsonDocument::fromJson(file.readAll()).object();
        }
        settings[QStringLiteral("whisperCommand")] = path;
        writeSettings(settings);
    }

    QString heardAudio() const { return home.filePath(QStringLiteral("heard.wav")); }

    // The keyboard the program reads: a FIFO named by WORDLARK_KEYBOARD_DEVICES.
    QPair<QString, QString> keyboardDevice() {
        keyboard = std::make_unique<fakes::InputEventFifo>(home.filePath(QStringLiteral("keyboard")));
        return {QStringLiteral("WORDLARK_KEYBOARD_DEVICES"), QString::fromStdString(keyboard->path())};
    }

    void pressFn() {
        keyboard->key(KEY_FN, 1);
        keyboard->key(KEY_FN, 0);
        ASSERT_TRUE(keyboard->waitUntilRead());
    }

    // espeak-ng's Korean voice into the sound server's speaker, which the default microphone hears.
    void speak(const QString& text) {
        const QString speech = home.filePath(QStringLiteral("speech.wav"));
        ASSERT_EQ(QProcess::execute(QStringLiteral("espeak-ng"), {"-v", "ko", "-w", speech, text}), 0);
        ASSERT_EQ(QProcess::execute(QStringLiteral("paplay"), {speech}), 0);
    }

    // The part of the island's panel that is drawn: the island itself.
    std::optional<e2e::X11Driver::Size> island() {
        return driver.drawnSize(IslandLayout::panelWidth, IslandLayout::panelHeight);
    }

    // fn, the spoken text, fn again; the island shows the recording stage meanwhile.
    void dictate() {
        // Nothing, or the card of an earlier dictation.
        const auto before = island();
        pressFn();
        ASSERT_TRUE(logged(recordingStarted)) << log.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return island().has_value() && island() != before; }, 5000));
        recordingIsland = island();
        speak(spoken);
        pressFn();
    }

    // A result card is several lines tall, against the one line of the recording stage.
    bool islandShowsACard(int limit = 5000) {
        return QTest::qWaitFor(
            [&] {
                const auto now = island();
                return now && recordingIsland && now->height > 2 * recordingIsland->height;
            },
            limit);
    }

    bool clipboardHolds(const std::string& text) {
        return QTest::qWaitFor([&] { return driver.clipboardText() == text; }, 20000);
    }

    std::vector<HistoryEntry> history() const { return HistoryStore(home.dataFolder()).load(); }

    int tmux(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(tmuxEnvironment());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral("tmux"), QStringList{"-f", "/dev/null"} + arguments);
        process.waitForFinished(5000);
        return process.exitCode();
    }

    QProcessEnvironment tmuxEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMUX_TMPDIR"), tmuxFolder());
        environment.remove(QStringLiteral("TMUX"));
        return environment;
    }

    QString tmuxFolder() const { return home.filePath(QStringLiteral("tmux")); }
    QString paneInput() const { return home.filePath(QStringLiteral("pane-input")); }

    // A tmux server with one pane that keeps every byte it receives, in raw mode so that Enter arrives as a
    // carriage return, and a control-mode client attached to it as a terminal would be.
    void startTmux() {
        ASSERT_TRUE(QDir().mkpath(tmuxFolder()));
        const QString ready = home.filePath(QStringLiteral("pane-ready"));
        const QString pane =
            QStringLiteral("stty raw -echo && touch '%1' && exec cat > '%2'").arg(ready, paneInput());
        ASSERT_EQ(tmux({"new-session", "-d", "-s", "dictation", "sh", "-c", pane}), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ready); }, 5000));
        tmuxClient = std::make_unique<QProcess>();
        tmuxClient->setProcessEnvironment(tmuxEnvironment());
        tmuxClient->setStandardOutputFile(QProcess::nullDevice());
        tmuxClient->start(QStringLiteral("tmux"), {"-f", "/dev/null", "-C", "attach", "-t", "dictation"});
        ASSERT_TRUE(tmuxClient->waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QProcess list;
                list.setProcessEnvironment(tmuxEnvironment());
                list.start(QStringLiteral("tmux"), {"list-clients"});
                list.waitForFinished(5000);
                return !list.readAllStandardOutput().isEmpty();
            },
            5000));
    }

    QByteArray paneReceived() const {
        QFile file(paneInput());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray anthropicAnswer(const std::string& text) {
        return QJsonDocument(
                   QJsonObject{{"content", QJsonArray{QJsonObject{{"type", "text"},
                                                                  {"text", QString::fromStdString(text)}}}},
                               {"stop_reason", "end_turn"}})
            .toJson(QJsonDocument::Compact);
    }

    // The user message of a Messages API request.
    static std::string userMessage(const fakes::LocalHttpServer::Request& request) {
        const QJsonArray messages =
            QJsonDocument::fromJson(request.body).object().value("messages").toArray();
        return messages.isEmpty() ? std::string()
                                  : messages.first().toObject().value("content").toString().toStdString();
    }

    // DISPLAY names the test display while the test runs; the driver opens it.
    fakes::TestDisplay display;
    e2e::X11Driver driver;
    fakes::ProgramHome home;
    std::unique_ptr<fakes::InputEventFifo> keyboard;
    std::unique_ptr<QProcess> program;
    std::unique_ptr<QProcess> tmuxClient;
    std::optional<e2e::X11Driver::Size> recordingIsland;
    QByteArray log;
};

// The peak of a 16-bit PCM WAV file's samples, as a share of full scale; 0 for a file that is not one.
double peakLevel(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    if (data < 0) {
        return 0;
    }
    int peak = 0;
    for (qsizetype at = data + 8; at + 1 < bytes.size(); at += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak / 32768.0;
}

// The program's windows as the X server has them: the island's panel is titled after the program too, but
// is smaller than the main window.
bool mainWindowShown() {
    return std::ranges::any_of(fakes::shownWindows(), [](const fakes::ShownWindow& window) {
        return window.title == "Wordlark" && window.width > IslandLayout::panelWidth;
    });
}

bool onboardingShown() {
    return std::ranges::any_of(fakes::shownWindows(), [](const fakes::ShownWindow& window) {
        return window.title == "Wordlark 시작하기";
    });
}

bool islandPanelShown() {
    return std::ranges::any_of(fakes::shownWindows(), [](const fakes::ShownWindow& window) {
        return window.width == IslandLayout::panelWidth && window.height == IslandLayout::panelHeight;
    });
}

TEST_F(EndToEndTest, TheFirstLaunchOpensTheOnboarding) {
    ASSERT_NO_FATAL_FAILURE(launch(false));
    EXPECT_TRUE(QTest::qWaitFor(onboardingShown, 10000));
    EXPECT_FALSE(mainWindowShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.focusedWindowTitle() == "Wordlark 시작하기"; }, 5000));
}

TEST_F(EndToEndTest, ALaunchAfterTheOnboardingWithEveryPermissionOpensTheMainWindow) {
    writeSettings({{"onboardingFinished", true}});
    ASSERT_NO_FATAL_FAILURE(launch(false, {keyboardDevice()}));
    EXPECT_TRUE(QTest::qWaitFor(mainWindowShown, 10000));
    EXPECT_FALSE(onboardingShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.focusedWindowTitle() == "Wordlark"; }, 5000));
}

TEST_F(EndToEndTest, ALaunchAtLoginOpensNoWindowAndTheIslandOnlyWithTheFirstPress) {
    writeSettings({{"onboardingFinished", true}});
    ASSERT_NO_FATAL_FAILURE(launch(true, {keyboardDevice()}));
    // The launch has run its course by the start line: nothing was shown, not even the hidden island.
    QTest::qWait(500);
    EXPECT_FALSE(islandPanelShown());
    EXPECT_FALSE(mainWindowShown());
    EXPECT_FALSE(onboardingShown());

    pressFn();
    EXPECT_TRUE(QTest::qWaitFor(islandPanelShown, 10000));
    // The panel does not take the focus.
    EXPECT_EQ(driver.focusedWindowTitle(), std::nullopt);
}

TEST_F(EndToEndTest, APolishedDictationIsPastedAndSentInTheFrontmostApplication) {
    ASSERT_NO_FATAL_FAILURE(writePolishingSettings());
    ASSERT_NO_FATAL_FAILURE(installWhisper(heard));
    fakes::LocalHttpServer server;
    server.reply(200, anthropicAnswer(polished));
    ASSERT_NO_FATAL_FAILURE(
        launch(true, {keyboardDevice(), {QStringLiteral("ANTHROPIC_BASE_URL"), server.base()}}));
    // An application that gets Enter after a paste by default, in front.
    fakes::TestWindow window({getpid(), std::nullopt, "com.anthropic.claudefordesktop"});

    ASSERT_NO_FATAL_FAILURE(dictate());

    ASSERT_TRUE(clipboardHolds(polished)) << log.toStdString();
    EXPECT_TRUE(islandShowsACard());
    const std::vector<fakes::TestWindow::Key> keys = window.keys(2, 5000ms);
    EXPECT_EQ(keys, (std::vector<fakes::TestWindow::Key>{{"v", true, false, false},
                                                         {"Return", false, false, false}}));
    // The island never took the focus away from it.
    EXPECT_TRUE(window.hasInputFocus());

    ASSERT_EQ(server.requests.size(), 1);
    const fakes::LocalHttpServer::Request& request = server.requests.front();
    EXPECT_EQ(request.path, "/v1/messages");
    EXPECT_EQ(request.header("x-api-key"), apiKey);
    EXPECT_NE(userMessage(request).find(corrected), std::string::npos) << userMessage(request);
    EXPECT_EQ(userMessage(request).find("클로드"), std::string::npos) << userMessage(request);

    // The microphone heard the speech.
    EXPECT_GT(peakLevel(heardAudio()), 0.05);

    const std::vector<HistoryEntry> entries = history();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().transcript, corrected);
    EXPECT_EQ(entries.front().summary, polished);
    EXPECT_EQ(entries.front().modelName, "Haiku 5.5");
    EXPECT_EQ(entries.front().heard, heard);
    EXPECT_GT(entries.front().seconds, 0.5);
}

// The built-in recogniser on an empty model of the tiny model's dimensions: what it hears is not
// predictable, but the dictation goes all the way, to the clipboard or to "nothing heard".
TEST_F(EndToEndTest, TheBuiltInRecogniserCarriesADictationThroughWithTheModelInPlace) {
    writeSettings({{"onboardingFinished", true}, {"summaryOn", false}});
    ASSERT_TRUE(QDir().mkpath(home.dataFolder() + QStringLiteral("/models")));
    fakes::writeTinyWhisperModel((home.dataFolder() + QStringLiteral("/models/ggml-base.bin")).toStdString());
    ASSERT_NO_FATAL_FAILURE(launch(true, {keyboardDevice()}));

    ASSERT_NO_FATAL_FAILURE(dictate());

    EXPECT_TRUE(logged("[transcription] 받아쓰기 모델을 불러왔다: ggml-base.bin")) << log.toStdString();
    ASSERT_TRUE(islandShowsACard(60000)) << log.toStdString();
    const std::vector<HistoryEntry> entries = history();
    if (!entries.empty()) {
        EXPECT_TRUE(clipboardHolds(entries.front().transcript)) << log.toStdString();
    }
    EXPECT_FALSE(log.contains("받아쓰기 실패")) << log.toStdString();
}

TEST_F(EndToEndTest, WithATerminalInFrontThePolishedTextGoesIntoTheActiveTmuxPaneWithEnter) {
    ASSERT_NO_FATAL_FAILURE(writePolishingSettings());
    ASSERT_NO_FATAL_FAILURE(installWhisper(heard));
    ASSERT_NO_FATAL_FAILURE(startTmux());
    fakes::LocalHttpServer server;
    server.reply(200, anthropicAnswer(polished));
    ASSERT_NO_FATAL_FAILURE(launch(true, {keyboardDevice(),
                                          {QStringLiteral("ANTHROPIC_BASE_URL"), server.base()},
                                          {QStringLiteral("TMUX_TMPDIR"), tmuxFolder()}}));
    fakes::TestWindow terminal({getpid(), "XTerm", std::nullopt});

    ASSERT_NO_FATAL_FAILURE(dictate());

    ASSERT_TRUE(clipboardHolds(polished)) << log.toStdString();
    EXPECT_TRUE(islandShowsACard());
    const QByteArray expected = QByteArray::fromStdString(polished) + '\r';
    EXPECT_TRUE(QTest::qWaitFor([&] { return paneReceived() == expected; }, 10000))
        << paneReceived().toStdString() << "\n"
        << log.toStdString();
    // Into the pane only: no keys posted to the terminal's window.
    EXPECT_TRUE(terminal.keys(1, 500ms).empty());
}

TEST_F(EndToEndTest, WhenPolishingFailsTheTranscriptStillReachesTheClipboard) {
    const struct {
        const char* label;
        bool serverUp;
        QByteArray logLine;
    } cases[] = {
        {"server down", false, "error [summary] Claude에 닿지 못했다"},
        {"server overloaded", true, "error [summary] Claude 응답 529"},
    };
    ASSERT_NO_FATAL_FAILURE(writePolishingSettings());
    ASSERT_NO_FATAL_FAILURE(installWhisper(heard));
    const QPair<QString, QString> device = keyboardDevice();
    std::size_t dictations = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ++dictations;
        fakes::LocalHttpServer server;
        server.reply(529, R"({"type":"error","error":{"type":"overloaded_error","message":"Overloaded"}})");
        QString base = server.base();
        if (!c.serverUp) {
            // A port nobody listens on any more.
            QTcpServer closed;
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
            base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        }
        ASSERT_NO_FATAL_FAILURE(launch(true, {device, {QStringLiteral("ANTHROPIC_BASE_URL"), base}}));

        ASSERT_NO_FATAL_FAILURE(dictate());

        EXPECT_TRUE(clipboardHolds(corrected)) << log.toStdString();
        // The card's note cannot be read from outside the program; the log says what went wrong.
        EXPECT_TRUE(islandShowsACard());
        EXPECT_TRUE(logged(c.logLine)) << log.toStdString();
        EXPECT_EQ(server.requests.size(), c.serverUp ? 1 : 0);
        // Each case adds its own entry, the newest first: an entry left by the case before is no proof.
        std::vector<HistoryEntry> entries;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                entries = history();
                return entries.size() == dictations;
            },
            5000));
        ASSERT_EQ(entries.size(), dictations);
        EXPECT_EQ(entries.front().transcript, corrected);
        EXPECT_EQ(entries.front().summary, std::nullopt);

        program->kill();
        program->waitForFinished(5000);
        log.clear();
    }
}

// The program saves its data files only after a dictation or an edit in its window, which cannot be driven
// fast enough from outside to be caught mid-save; a writer over the program's own models saves them back to
// back instead and is killed at a random moment, round after round.
TEST(DataFilesTest, AKillInTheMiddleOfSavesLeavesTheOldOrTheNewCompleteFile) {
    QTemporaryDir folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, 40);
    const QRegularExpression savedLine(QStringLiteral("saved (\\d+)\n$"));
    int acknowledged = 0;
    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess writer;
        writer.start(QStringLiteral(DATA_WRITER), {folder.path()});
        QByteArray output;
        // Killed only once it has saved in this run.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                output += writer.readAllStandardOutput();
                return output.contains('\n') || writer.state() == QProcess::NotRunning;
            },
            10000));
        ASSERT_EQ(writer.state(), QProcess::Running) << writer.readAllStandardError().toStdString();
        QTest::qWait(pause(random));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(5000));
        output += writer.readAllStandardOutput();
        const QRegularExpressionMatch last = savedLine.match(QString::fromUtf8(output));
        ASSERT_TRUE(last.hasMatch()) << output.toStdString();
        const int saved = last.captured(1).toInt();
        ASSERT_GT(saved, acknowledged);
        acknowledged = saved;

        // Every round so far, newest first: the last one acknowledged, or the one after it if its file was
        // replaced just before the kill.
        std::vector<HistoryEntry> entries;
        try {
            entries = HistoryStore(folder.path()).load();
        } catch (const std::exception& error) {
            FAIL() << "history: " << error.what();
        }
        const int newest = static_cast<int>(entries.size());
        ASSERT_TRUE(newest == acknowledged || newest == acknowledged + 1)
            << newest << " after " << acknowledged;
        for (int i = 0; i < newest; ++i) {
            ASSERT_EQ(entries[static_cast<std::size_t>(i)].transcript, std::to_string(newest - i));
        }

        std::optional<std::vector<VocabularyEntry>> terms;
        try {
            terms = VocabularyStore(folder.path()).load();
        } catch (const std::exception& error) {
            FAIL() << "vocabulary: " << error.what();
        }
        ASSERT_TRUE(terms.has_value());
        const int count = static_cast<int>(terms->size());
        // The vocabulary of a round is saved after its history entry.
        ASSERT_TRUE(count == acknowledged || (count == acknowledged + 1 && newest == count))
            << count << " after " << acknowledged;
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ((*terms)[static_cast<std::size_t>(i)].term, "낱말 " + std::to_string(i + 1));
        }
        ASSERT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*-unreadable-*")}).isEmpty());
    }
}

} // namespace
} // namespace wordlark
