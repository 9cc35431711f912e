#pragma once

#include "app/common/menu_model.h"
#include "app/dictation/dictation_pipeline.h"
#include "app/dictation/recording_model.h"
#include "app/history/history_model.h"
#include "app/home/main_model.h"
#include "app/island/island_model.h"
#include "app/onboarding/onboarding_model.h"
#include "app/setup/dictation_key_model.h"
#include "app/setup/login_item_model.h"
#include "app/setup/permission_help_model.h"
#include "app/setup/setup_model.h"
#include "app/setup/speech_model_model.h"
#include "app/update/update_model.h"
#include "app/vocabulary/vocabulary_model.h"
#include "support/fake_applications.h"
#include "support/fake_audio_inputs.h"
#include "support/fake_audio_recorder.h"
#include "support/fake_key_events.h"
#include "support/fake_keychain.h"
#include "support/fake_log.h"
#include "support/fake_login_item.h"
#include "support/fake_pasteboard.h"
#include "support/fake_permissions.h"
#include "support/fake_settings_store.h"
#include "support/fake_workspace.h"
#include "support/local_http_server.h"
#include "transcription/speech_model_downloads.h"

#include <QPromise>
#include <QTemporaryDir>
#include <QVariantMap>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wordlark::fakes {

// Every model of the program, made as the application makes them, over fakes of every port: what a screen
// test or a screenshot shows. It starts ready (microphone, fn-key watching, a free fn key and the default
// speech model installed) with the history, vocabulary and speech models in a folder of its own; tests
// change the fakes and call `setup->refresh()`.
class ModelSet {
public:
    ModelSet();
    ~ModelSet();

    ModelSet(const ModelSet&) = delete;
    ModelSet& operator=(const ModelSet&) = delete;

    // The ports.
    FakeSettingsStore settings;
    FakeKeychain keychain;
    APIKeyStore keys{keychain};
    FakeMicrophoneAccess microphone;
    FakeInputMonitoringAccess inputMonitoring;
    FakeFnUsage fnUsage;
    FakeAccessibility accessibility;
    FakeAudioInputs inputs;
    // The dictation's recorder and the microphone check's.
    FakeAudioRecorder recorder;
    FakeAudioRecorder checkRecorder;
    FakePasteboard pasteboard;
    FakeWorkspace workspace;
    FakeSystemSettings systemSettings;
    FakeApplications applications;
    FakeKeyEvents keyEvents;
    FakeLoginItem loginItemPort;
    FakeLog log;
    QTemporaryDir folder;

    // What the next dictation's transcription gives, and whether it waits for `releaseTranscription()`
    // (the dictation then stays finishing).
    TranscriptionOutcome transcription =
        TranscriptionOutcome::finished(Transcript::transcript("안녕하세요"), {});
    bool holdTranscription = false;
    void releaseTranscription();
    // What a polishing attempt gives.
    SummaryOutcome polishing = SummaryOutcome::summary("안녕하세요.");
    // The clock of the dictation and the history.
    std::chrono::system_clock::time_point now{std::chrono::seconds(1765000000)};

    // Where the speech models are downloaded from: it answers nothing until a test gives it replies.
    LocalHttpServer speechServer;

    // The models, made in the application's order.
    std::unique_ptr<RecordingModel> recording;
    std::unique_ptr<SetupModel> setup;
    std::unique_ptr<DictationKeyModel> dictationKey;
    // A monitor that never watched and the key model over it: the key row when no keyboard can be read.
    // Made by `unreadableKey()`.
    std::unique_ptr<FnKeyMonitor> unwatchedMonitor;
    std::unique_ptr<DictationKeyModel> unreadableDictationKey;
    DictationKeyModel* unreadableKey();
    // The onboarding made again over a key model that has not heard its key yet, as on a keyboard that
    // sends no fn.
    std::unique_ptr<DictationKeyModel> unheardDictationKey;
    void forgetTheKeyWasHeard();
    std::unique_ptr<SpeechModelDownloads> speechModels;
    std::unique_ptr<SpeechModelModel> speech;
    std::unique_ptr<HistoryModel> history;
    std::unique_ptr<VocabularyModel> vocabulary;
    std::unique_ptr<LoginItemModel> loginItem;
    std::unique_ptr<MainModel> main;
    // The program's menu: its open items choose the main model's section, the others are counted.
    std::unique_ptr<MenuModel> menu;
    int updateChecks = 0;
    int quits = 0;
    std::unique_ptr<OnboardingModel> onboarding;
    std::unique_ptr<IslandModel> island;
    // The update window's and the permission help page's, on version 0.1.0.
    std::unique_ptr<UpdateModel> update;
    std::unique_ptr<PermissionHelpModel> permissionHelp;
    // The agents the onboarding finds.
    ProviderSet agents;

    // Presses fn: the first press starts a recording, the next one stops it.
    void pressFn();
    // A whole dictation from the first press to the outcome (with the transcription released).
    void dictate();
    // Puts a file for the catalogue's model `name` into the models folder, or deletes it, and lets the speech
    // model look again.
    void installSpeechModel(std::string_view name);
    void uninstallSpeechModel(std::string_view name);
    // Leaves `bytes` of the model's download as a cut would (a sparse file): the next download of it starts
    // from there.
    void leavePartialSpeechModel(std::string_view name, std::int64_t bytes);

    // Adds a history entry dated `ago` before `now`.
    void addHistory(std::string transcript, std::optional<std::string> summary = std::nullopt,
                    std::chrono::seconds ago = std::chrono::seconds(60), double seconds = 12,
                    std::optional<std::string> heard = std::nullopt);

    // The properties of the main window's root view.
    QVariantMap mainViewProperties() const;
    // The properties of the onboarding window's root view.
    QVariantMap onboardingViewProperties() const;

private:
    QCoro::Task<TranscriptionOutcome> transcribe();

    std::unique_ptr<QPromise<void>> held_;
};

} // namespace wordlark::fakes
