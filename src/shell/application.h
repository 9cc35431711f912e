#pragma once

#include "app/common/menu_model.h"
#include "app/dictation/delivery.h"
#include "app/dictation/dictation_pipeline.h"
#include "app/dictation/recording_model.h"
#include "app/history/history_model.h"
#include "app/home/main_model.h"
#include "app/island/island_model.h"
#include "app/onboarding/onboarding_model.h"
#include "app/setup/dictation_key_model.h"
#include "app/setup/login_item_model.h"
#include "app/setup/setup_model.h"
#include "app/setup/speech_model_model.h"
#include "app/vocabulary/vocabulary_model.h"
#include "platform/platform.h"
#include "platform/software_update.h"
#include "recording/audio_recorder.h"
#include "shell/island_panel.h"
#include "shell/main_window.h"
#include "shell/onboarding_window.h"
#include "shell/permission_help_window.h"
#include "shell/single_instance.h"
#include "shell/tray.h"
#include "shell/update_window.h"
#include "summary/api_key_store.h"
#include "summary/summary_route.h"
#include "transcription/speech_model_downloads.h"
#include "transcription/speech_recognizer.h"
#include "transcription/whisper_recognizer.h"

#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QApplication;

namespace wordlark {

// The running program: makes the ports, every model and every window in a fixed order, connects them, decides
// what shows at launch and owns all of it until the process ends. Main thread.
class WordlarkApp {
public:
    using MakePlatform = std::function<Platform(const PlatformHooks&)>;

    // What the program uses besides the ports; anything left empty is the real one. Tests give their own.
    struct Options {
        // The dictation's recorder and the microphone check's.
        std::unique_ptr<AudioRecorder> recorder;
        std::unique_ptr<AudioRecorder> checkRecorder;
        // The transcription and the polishing a dictation awaits.
        DictationServices dictation;
        OnboardingModel::FindAgents findAgents;
        RecordingOptions recording;
        // Where the history, the vocabulary and the speech models live; the user's application data folder
        // when empty.
        QString dataFolder;
        // Where the speech models are downloaded from; SpeechModelDownloads::standardBaseUrl() when empty.
        QUrl speechModelsUrl;
        std::optional<SingleInstanceOptions> singleInstance;
        // How a text reaches the active tmux pane.
        Delivery::SendToTerminal sendToTerminal;
    };

    // Chooses the window system before the application object exists: the island needs X11, so a Wayland
    // session with XWayland runs the program there unless the user chose a platform.
    static void chooseWindowSystem();
    // The program's identity and lifetime: it lives on in the tray when its last window closes.
    static void configure(QApplication& application);

    // Runs the whole start-up; the launch decision follows once the event loop runs. A copy that finds
    // another one running stops at the single-instance step: `isRunning` is false then, and nothing else
    // was made.
    explicit WordlarkApp(const MakePlatform& makePlatform, Options options = {});
    ~WordlarkApp();
    WordlarkApp(const WordlarkApp&) = delete;
    WordlarkApp& operator=(const WordlarkApp&) = delete;

    bool isRunning() const { return instance_ != nullptr; }

    Platform& platform() { return platform_; }
    QQmlEngine& engine() { return engine_; }
    RecordingModel& recording() { return *recording_; }
    SetupModel& setup() { return *setup_; }
    DictationKeyModel& dictationKey() { return *dictationKey_; }
    // The speech models in the data folder's "models": which are installed, and their downloads.
    SpeechModelDownloads& speechModelDownloads() { return *speechModelDownloads_; }
    SpeechModelModel& speechModel() { return *speechModel_; }
    HistoryModel& history() { return *history_; }
    VocabularyModel& vocabulary() { return *vocabulary_; }
    MainModel& mainModel() { return *main_; }
    OnboardingModel& onboarding() { return *onboarding_; }
    IslandModel& island() { return *island_; }
    MainWindow& mainWindow() { return *mainWindow_; }
    OnboardingWindow& onboardingWindow() { return *onboardingWindow_; }
    IslandPanel& islandPanel() { return *islandPanel_; }
    MenuModel& menu() { return *menu_; }
    Tray& tray() { return *tray_; }
    const QString& dataFolder() const { return dataFolder_; }

    // The user started the program again: the main window comes forward on the section it has.
    void reopen();

private:
    void start(Options options);
    void useRealServices(Options& options);
    // The chosen speech model, or the first installed one, from the models folder.
    SpeechModelSource speechModelSource();
    std::unique_ptr<SpeechRecognizer> makeRecognizer();
    void connectCallbacks();
    // Opens the window the launch calls for, and starts the island.
    void launch(bool launchedAtLogin);
    // Either window opened: the permissions are watched and the models folder is looked at again.
    void windowOpened();
    void mainWindowClosed();
    void onboardingWindowClosed();
    void recordHeard(const Heard& heard);
    void showPermissionHelp(PermissionHelp topic);

    // Declared in the order of making: everything is taken apart in reverse, windows before their models,
    // models before the ports.
    Platform platform_;
    QString dataFolder_;
    // Before the recogniser, which asks it for the model file.
    std::unique_ptr<SpeechModelDownloads> speechModelDownloads_;
    std::unique_ptr<SpeechRecognizer> recognizer_;
    SummaryClients summaryClients_;
    std::unique_ptr<AudioRecorder> recorder_;
    std::unique_ptr<AudioRecorder> checkRecorder_;
    std::unique_ptr<APIKeyStore> keys_;
    std::unique_ptr<SingleInstance> instance_;
    QQmlEngine engine_;
    std::unique_ptr<PermissionHelpWindow> permissionHelp_;
    std::unique_ptr<RecordingModel> recording_;
    std::unique_ptr<SetupModel> setup_;
    std::unique_ptr<DictationKeyModel> dictationKey_;
    std::unique_ptr<SpeechModelModel> speechModel_;
    std::unique_ptr<HistoryModel> history_;
    std::unique_ptr<VocabularyModel> vocabulary_;
    std::unique_ptr<LoginItemModel> loginItem_;
    std::unique_ptr<MainModel> main_;
    std::unique_ptr<OnboardingModel> onboarding_;
    std::unique_ptr<OnboardingWindow> onboardingWindow_;
    std::unique_ptr<MenuModel> menu_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<IslandModel> island_;
    std::unique_ptr<IslandPanel> islandPanel_;
    std::unique_ptr<Delivery> delivery_;
    std::unique_ptr<UpdateWindow> updateWindow_;
    std::unique_ptr<SoftwareUpdate> updater_;
    std::unique_ptr<Tray> tray_;
};

} // namespace wordlark
