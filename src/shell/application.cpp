#include "shell/application.h"

#include "app/common/launch.h"
#include "app/common/user_settings.h"
#include "history/history_store.h"
#include "history/uuid.h"
#include "platform/app_identifier.h"
#include "platform/data_file.h"
#include "platform/linux/system.h"
#include "recording/microphone_recorder.h"
#include "shell/build_info.h"
#include "shell/present_outcome.h"
#include "summary/agent_process.h"
#include "summary/installed_agents.h"
#include "transcription/built_in_recognizer.h"
#include "transcription/speech_model_downloads.h"
#include "transcription/speech_transcription.h"
#include "transcription/whisper_recognizer.h"
#include "views/views.h"
#include "vocabulary/vocabulary_store.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <algorithm>

namespace wordlark {

namespace {

Uuid freshIdentifier() {
    return *Uuid::parse(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
}

} // namespace

void WordlarkApp::chooseWindowSystem() {
    // The island is a panel that keeps above every window without taking the focus, which only X11 lets a
    // program ask for; under Wayland it runs through XWayland when the session offers it. A platform the
    // user chose is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    }
}

void WordlarkApp::configure(QApplication& application) {
    // No organisation: the data and settings folders are plain "Wordlark". No display name either, as Qt
    // would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Wordlark"));
    QApplication::setApplicationVersion(
        QString::fromUtf8(BuildInfo::version.data(), static_cast<qsizetype>(BuildInfo::version.size())));
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(appIdentifier.data(), static_cast<qsizetype>(appIdentifier.size())));
    // Only the menu's quit item, or the single-instance rule, ends the program.
    application.setQuitOnLastWindowClosed(false);
}

WordlarkApp::WordlarkApp(const MakePlatform& makePlatform, Options options)
    : platform_(makePlatform(
          PlatformHooks{[](SettingsStore& settings) { return UserSettings(settings).hotkeyKey(); },
                        [this](PermissionHelp topic) {
                            showPermissionHelp(topic);
                        }})) {
    start(std::move(options));
}

WordlarkApp::~WordlarkApp() {
    // A dictation that ends while the program is taken apart reaches nothing.
    if (recording_) {
        recording_->outcomeListeners.clear();
        recording_->onHeard = [](const Heard&) {
        };
    }
    // The windows go first, and with them the views they let go of for later deletion: those belong to the
    // engine, which goes with this object.
    tray_.reset();
    updateWindow_.reset();
    islandPanel_.reset();
    mainWindow_.reset();
    onboardingWindow_.reset();
    permissionHelp_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WordlarkApp::start(Options options) {
    Log& log = *platform_.log;

    // One copy runs at a time, settled before any model exists: a newer copy ends here. It returns to main()
    // to end with status 0, so that its objects are taken apart in order rather than cut short by an exit
    // from inside them.
    SingleInstanceOptions single = options.singleInstance.value_or(SingleInstanceOptions::system());
    single.exit = [] {
    };
    instance_ = enforceSingleInstance(*platform_.runningCopies, platform_.loginItem->launchedAsLoginItem(),
                                      log, std::move(single));
    if (!instance_) {
        return;
    }
    // The data folder of the history, the vocabulary and the speech models; failing to make it is logged, not
    // fatal.
    dataFolder_ = options.dataFolder.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                      : options.dataFolder;
    if (!QDir().mkpath(dataFolder_)) {
        Logger(log, "launch").error("데이터 폴더를 만들지 못했다: " + dataFolder_.toStdString());
    }
    useRealServices(options);
    Views::prepare(engine_);
    permissionHelp_ = std::make_unique<PermissionHelpWindow>(engine_, log);

    // The dictation; its creation removes the recordings of an earlier run.
    recording_ = std::make_unique<RecordingModel>(
        RecordingPorts{*platform_.settings, *platform_.microphone, *platform_.audioInputs, *recorder_, *keys_,
                       *platform_.pasteboard, *platform_.workspace, *platform_.keyEvents,
                       *platform_.inputMonitoring, log},
        std::move(options.dictation), std::move(options.recording));
    // The settings and permissions; a newly granted Input Monitoring starts watching the fn key at once.
    setup_ = std::make_unique<SetupModel>(
        SetupPorts{*platform_.settings, *keys_, *platform_.microphone, *platform_.inputMonitoring,
                   *platform_.fnUsage, *platform_.accessibility, *platform_.audioInputs, *checkRecorder_,
                   *platform_.systemSettings, *platform_.applications, log},
        [this] { recording_->startMonitoring(); });
    // The key that dictates, chosen in the settings or the onboarding and applied at once.
    dictationKey_ = std::make_unique<DictationKeyModel>(recording_->keyMonitor(), *platform_.settings,
                                                        *platform_.systemSettings, log);
    // A save cut short by a kill leaves its temporary file beside the data file; this copy is the only one.
    DataFile::removeUnfinishedWrites(dataFolder_, {QString::fromLatin1(HistoryStore::fileName),
                                                   QString::fromLatin1(VocabularyStore::fileName)});
    // The speech models, downloaded on demand into the data folder's "models", and the chosen one.
    speechModelDownloads_ = std::make_unique<SpeechModelDownloads>(
        std::filesystem::path(dataFolder_.toStdString()) / "models",
        options.speechModelsUrl.isEmpty() ? SpeechModelDownloads::standardBaseUrl() : options.speechModelsUrl,
        log);
    speechModel_ = std::make_unique<SpeechModelModel>(*speechModelDownloads_, *platform_.settings);
    // The history and the vocabulary, read from the data folder.
    history_ = std::make_unique<HistoryModel>(dataFolder_, log, [this](const std::string& text) {
        return copyToClipboard(*platform_.pasteboard, text).has_value();
    });
    vocabulary_ = std::make_unique<VocabularyModel>(dataFolder_, log);
    // Launch at login, the main window's section and the onboarding walk.
    loginItem_ = std::make_unique<LoginItemModel>(*platform_.loginItem, log);
    main_ = std::make_unique<MainModel>();
    onboarding_ =
        std::make_unique<OnboardingModel>(*setup_, *speechModel_, *dictationKey_, *platform_.settings,
                                          *platform_.systemSettings, std::move(options.findAgents));
    // The onboarding and main windows; each window's close action is connected here, as the controllers take
    // it when made.
    onboardingWindow_ = std::make_unique<OnboardingWindow>(
        engine_, *onboarding_, *recording_, *platform_.settings, [this] { windowOpened(); },
        [this] { onboardingWindowClosed(); });
    // The program's menu, shown by the tray or, while there is no tray icon, by the main window.
    menu_ = std::make_unique<MenuModel>(
        *recording_, *platform_.pasteboard, *platform_.workspace, *platform_.systemSettings,
        MenuModel::Actions{[this](MainModel::Section section) { mainWindow_->show(section); },
                           [this] { updater_->checkForUpdates(); },
                           {}});
    mainWindow_ = std::make_unique<MainWindow>(
        engine_,
        MainViewModels{*main_, *recording_, *history_, *vocabulary_, *setup_, *loginItem_, *speechModel_,
                       *dictationKey_, *menu_},
        *platform_.settings,
        MainWindowActions{[this] { onboardingWindow_->show(); }, [this] { windowOpened(); },
                          [this] {
                              mainWindowClosed();
                          }});
    // The island: its card, its panel, and the delivery of the text to the application in front.
    island_ = std::make_unique<IslandModel>();
    islandPanel_ =
        std::make_unique<IslandPanel>(*recording_, *island_, *platform_.screens, engine_, trimFreedMemory);
    delivery_ = std::make_unique<Delivery>(*platform_.settings, *platform_.workspace,
                                           *platform_.accessibility, log, std::move(options.sendToTerminal));
    // The update check: its window, and the updater, started now.
    updateWindow_ =
        std::make_unique<UpdateWindow>(engine_, *platform_.workspace, log, std::string(BuildInfo::version));
    updater_ = makeProgramUpdater(*updateWindow_);
    updater_->start();
    // The menu-bar item: the tray icon and its menu.
    tray_ = std::make_unique<Tray>(*menu_);
    QObject::connect(tray_.get(), &Tray::appeared, tray_.get(),
                     [&log] { Logger(log, "launch").standard("트레이가 생겨 아이콘을 띄웠다"); });
    if (!tray_->start()) {
        Logger(log, "launch").standard("트레이가 없어 메뉴를 창에 두고, 트레이가 생기면 아이콘을 띄운다");
    }

    connectCallbacks();
}

void WordlarkApp::useRealServices(Options& options) {
    Log& log = *platform_.log;
    recorder_ = options.recorder ? std::move(options.recorder) : std::make_unique<MicrophoneRecorder>();
    checkRecorder_ =
        options.checkRecorder ? std::move(options.checkRecorder) : std::make_unique<MicrophoneRecorder>();
    keys_ = std::make_unique<APIKeyStore>(*platform_.keychain);
    if (!options.dictation.transcribe) {
        recognizer_ = makeRecognizer();
        options.dictation.transcribe = [this, &log](std::filesystem::path recording, std::string locale,
                                                    std::optional<std::vector<std::string>> terms) {
            return SpeechTranscription::transcribe(*recognizer_, log, std::move(recording), std::move(locale),
                                                   std::move(terms));
        };
    }
    if (!options.dictation.runRoute) {
        summaryClients_ = makeSummaryClients(log, AgentSettings::system());
        options.dictation.runRoute = [this, &log](SummaryRequest request, SummaryModel model,
                                                  SummaryRoute route, std::optional<std::string> key,
                                                  std::vector<std::string> terms) {
            return runSummaryRoute(summaryClients_, log, std::move(request), model, route, std::move(key),
                                   std::move(terms));
        };
    }
    if (!options.findAgents) {
        options.findAgents = installedAgents;
    }
}

SpeechModelSource WordlarkApp::speechModelSource() {
    const auto chosenName = [this] {
        return UserSettings(*platform_.settings).speechModel();
    };
    return {[this, chosenName]() -> std::optional<std::filesystem::path> {
                const SpeechModelInfo* model =
                    SpeechModelCatalogue::choose(chosenName(), [this](const SpeechModelInfo& info) {
                        return speechModelDownloads_->isInstalled(info);
                    });
                return model ? std::optional(speechModelDownloads_->path(*model)) : std::nullopt;
            },
            [this, chosenName] {
                return speechModelDownloads_->isDownloading(SpeechModelCatalogue::chosen(chosenName()));
            }};
}

std::unique_ptr<SpeechRecognizer> WordlarkApp::makeRecognizer() {
    UserSettings settings(*platform_.settings);
    // The user's own whisper-cli (a build for a graphics card, say) replaces the built-in recogniser.
    if (const std::optional<std::string> command = settings.whisperCommand()) {
        Logger(*platform_.log, "transcription").standard("받아쓰기에 " + *command + "를 쓴다");
        return std::make_unique<WhisperRecognizer>(WhisperSettings{*command, speechModelSource()});
    }
    // The installed program's CPU variants of the recogniser's arithmetic, beside its libraries.
    const QString variants = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/wordlark");
    return std::make_unique<BuiltInRecognizer>(
        BuiltInRecognizerSettings{speechModelSource(),
                                  [this] {
                                      return std::chrono::milliseconds(std::chrono::minutes(
                                          UserSettings(*platform_.settings).speechModelKeepMinutes()));
                                  },
                                  availableMemory, std::max(1, QThread::idealThreadCount()),
                                  QFileInfo::exists(variants) ? std::filesystem::path(variants.toStdString())
                                                              : std::filesystem::path(),
                                  trimFreedMemory},
        *platform_.log);
}

void WordlarkApp::connectCallbacks() {
    // A second launch of the program reopens the main window.
    instance_->setOnReopen([this] { reopen(); });
    // The launch decision, once the event loop runs (when the platform has finished launching).
    const bool launchedAtLogin = platform_.loginItem->launchedAsLoginItem();
    QTimer::singleShot(0, islandPanel_.get(), [this, launchedAtLogin] { launch(launchedAtLogin); });
    // Each dictation corrects what was heard with the vocabulary as it stands then.
    recording_->vocabulary = [this] {
        return vocabulary_->entries();
    };
    // Each dictation becomes a history entry.
    recording_->onHeard = [this](const Heard& heard) {
        recordHeard(heard);
    };
    // Each outcome reaches the onboarding's try-it step first, then the island.
    recording_->outcomeListeners = {
        // A recording has started: the recogniser gets its model ready while the user speaks.
        [this](const Outcome& outcome) {
            if (outcome.kind == Outcome::Kind::started && recognizer_) {
                recognizer_->warmUp();
            }
        },
        [this](const Outcome& outcome) { onboarding_->receive(outcome); },
        presentOutcome(*recording_, *island_, *islandPanel_, *delivery_),
    };
    // The end of the onboarding closes its window and shows the main window.
    onboarding_->onFinish = [this] {
        onboardingWindow_->close();
        mainWindow_->show();
    };
    // Watching the fn key comes last, so that the first press finds every callback in place.
    recording_->startMonitoring();
}

void WordlarkApp::launch(bool launchedAtLogin) {
    UserSettings settings(*platform_.settings);
    const Launch::Decision decision =
        Launch::decide(launchedAtLogin, settings.onboardingFinished(), setup_->readyCount(),
                       hasStoredPolishingSettings(*platform_.settings));
    if (decision.markOnboardingFinished) {
        settings.setOnboardingFinished(true);
    }
    switch (decision.window) {
    case LaunchWindow::none:
        break;
    case LaunchWindow::onboarding:
        onboardingWindow_->show();
        break;
    case LaunchWindow::home:
        mainWindow_->show();
        break;
    case LaunchWindow::settings:
        mainWindow_->show(MainModel::Section::settings);
        break;
    }
    islandPanel_->show();
    Logger(*platform_.log, "launch")
        .standard("Wordlark " + std::string(BuildInfo::version) +
                  " 시작 (데이터 폴더: " + dataFolder_.toStdString() + ")");
}

void WordlarkApp::reopen() {
    mainWindow_->show();
}

void WordlarkApp::windowOpened() {
    setup_->startWatching();
    speechModel_->refresh();
}

void WordlarkApp::mainWindowClosed() {
    if (!onboardingWindow_->isVisible()) {
        setup_->stopWatching();
        setup_->stopListening();
    }
}

void WordlarkApp::onboardingWindowClosed() {
    setup_->stopListening();
    if (!mainWindow_->isVisible()) {
        setup_->stopWatching();
        setup_->stopListening();
    }
}

void WordlarkApp::recordHeard(const Heard& heard) {
    history_->add(Launch::historyEntry(heard, freshIdentifier(), history_->now()));
}

void WordlarkApp::showPermissionHelp(PermissionHelp topic) {
    if (permissionHelp_) {
        permissionHelp_->show(topic);
    }
}

} // namespace wordlark
