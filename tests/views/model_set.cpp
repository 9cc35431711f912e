#include "views/model_set.h"

#include "app/dictation/delivery.h"
#include "history/uuid.h"

#include <QCoreApplication>
#include <QUuid>
#include <fstream>
#include <qcoro/qcorofuture.h>

namespace wordlark::fakes {

// The order of construction follows the dependencies: recording comes before the setup, key and
// menu models that use it, the downloads before the speech model, and onboarding after setup,
// speech and dictationKey.
ModelSet::ModelSet() {
    inputs.inputs = {{"BuiltIn", "내장 마이크"}, {"USB-1", "USB 마이크"}};
    inputs.defaultDevice = inputs.inputs.front();
    inputMonitoring.granted = true;
    microphone.state = MicrophoneAccess::granted;
    fnUsage.stored = std::int64_t{0};
    recorder.keepsFile = true;

    const QString data = folder.filePath(QStringLiteral("data"));
    RecordingPorts recordingPorts{settings,   microphone, inputs,    recorder,        keys,
                                  pasteboard, workspace,  keyEvents, inputMonitoring, log};
    DictationServices services{[this](std::filesystem::path, std::string,
                                      std::optional<std::vector<std::string>>) { return transcribe(); },
                               [this](SummaryRequest, SummaryModel, SummaryRoute, std::optional<std::string>,
                                      std::vector<std::string>) -> QCoro::Task<SummaryOutcome> {
                                   // A copy, as in transcribe().
                                   co_return SummaryOutcome(polishing);
                               }};
    const std::filesystem::path recordings =
        std::filesystem::path(folder.path().toStdString()) / "recordings";
    const std::filesystem::path temporary = std::filesystem::path(folder.path().toStdString()) / "temporary";
    // The folder paths are captured by value because they are locals of the constructor, while
    // these functions are called long after it has returned. `now` is read through `this`, so
    // moving the clock takes effect at once.
    recording = std::make_unique<RecordingModel>(recordingPorts, std::move(services),
                                                 RecordingOptions{[recordings] { return recordings; },
                                                                  [this] { return now; },
                                                                  std::chrono::milliseconds(250),
                                                                  [temporary] {
                                                                      return temporary;
                                                                  }});
    setup = std::make_unique<SetupModel>(SetupPorts{settings, keys, microphone, inputMonitoring, fnUsage,
                                                    accessibility, inputs, checkRecorder, systemSettings,
                                                    applications, log},
                                         [this] { recording->startMonitoring(); });
    dictationKey =
        std::make_unique<DictationKeyModel>(recording->keyMonitor(), settings, systemSettings, log);
    speechModels = std::make_unique<SpeechModelDownloads>(
        std::filesystem::path(folder.path().toStdString()) / "models", QUrl(speechServer.base()), log);
    speech = std::make_unique<SpeechModelModel>(*speechModels, settings);
    // Needs both the downloads and the speech model, and runs before onboarding is built, so
    // onboarding starts with a model in place.
    installSpeechModel(SpeechModelCatalogue::defaultModel().name);
    history = std::make_unique<HistoryModel>(
        data, log, [this](const std::string& text) { return copyToClipboard(pasteboard, text).has_value(); },
        HistoryModel::Options{[this] {
            return now;
        }});
    vocabulary = std::make_unique<VocabularyModel>(data, log, [this] { return now; });
    loginItem = std::make_unique<LoginItemModel>(loginItemPort, log);
    main = std::make_unique<MainModel>();
    // Quitting and checking for updates are only counted, which lets a test choose these rows and
    // go on.
    menu = std::make_unique<MenuModel>(
        *recording, pasteboard, workspace, systemSettings,
        MenuModel::Actions{[this](MainModel::Section section) { main->setSection(section); },
                           [this] { ++updateChecks; },
                           [this] {
                               ++quits;
                           }});
    onboarding = std::make_unique<OnboardingModel>(*setup, *speech, *dictationKey, settings, systemSettings,
                                                   [this] { return agents; });
    island = std::make_unique<IslandModel>();
    update = std::make_unique<UpdateModel>(workspace, "0.1.0");
    permissionHelp = std::make_unique<PermissionHelpModel>();
    // Assigned afterwards because recording is built before the vocabulary. The entries are
    // fetched on each call, so later changes reach the next dictation.
    recording->vocabulary = [this] {
        return vocabulary->entries();
    };
    recording->startMonitoring();
    // The fn key has been heard, as on a keyboard that sends it.
    keyEvents.touchFn();
}

ModelSet::~ModelSet() {
    // A dictation still waiting for its transcription ends before the models go.
    releaseTranscription();
    // Finishing the promise only makes the waiting coroutine ready; it resumes in the event loop
    // and uses members of this object, so the events must run while these still exist.
    QCoreApplication::processEvents();
}

// The hold is looked at once, on entry. Clearing it later does not wake a transcription that
// already waits; releaseTranscription() does.
QCoro::Task<TranscriptionOutcome> ModelSet::transcribe() {
    if (holdTranscription) {
        held_ = std::make_unique<QPromise<void>>();
        held_->start();
        co_await held_->future();
    }
    // A copy: QCoro moves from a named value it is handed, and the next dictation gives the same.
    co_return TranscriptionOutcome(transcription);
}

// Does nothing when no transcription is held. The flag stays set, so the next dictation waits
// again, and callers must process events before the released one moves on.
void ModelSet::releaseTranscription() {
    if (held_) {
        held_->finish();
        held_.reset();
    }
}

// Built on the first call and kept, so later calls return the same pointer, which this object
// owns. Its monitor is separate from the recording's and is not started here.
DictationKeyModel* ModelSet::unreadableKey() {
    if (!unreadableDictationKey) {
        unwatchedMonitor = std::make_unique<FnKeyMonitor>(keyEvents, log, [] {});
        unreadableDictationKey =
            std::make_unique<DictationKeyModel>(*unwatchedMonitor, settings, systemSettings, log);
    }
    return unreadableDictationKey.get();
}

// Replaces onboarding, so pointers to the old one, including those in properties already handed
// out, are no longer valid. Call it before loading the onboarding view.
void ModelSet::forgetTheKeyWasHeard() {
    // Setting the key again forgets that it was heard.
    recording->keyMonitor().setKey("KEY_FN");
    unheardDictationKey =
        std::make_unique<DictationKeyModel>(recording->keyMonitor(), settings, systemSettings, log);
    onboarding = std::make_unique<OnboardingModel>(*setup, *speech, *unheardDictationKey, settings,
                                                   systemSettings, [this] { return agents; });
}

void ModelSet::pressFn() {
    keyEvents.pressFn();
    QCoreApplication::processEvents();
}

// One whole dictation of three seconds by the fake clock. It also completes when the hold is set,
// since the release comes after the second press has started the transcription.
void ModelSet::dictate() {
    pressFn();
    now += std::chrono::seconds(3);
    pressFn();
    releaseTranscription();
    QCoreApplication::processEvents();
}

// The name must be in the catalogue, as the result of the lookup is used without a check. The
// folder is created first because opening a file in a missing folder fails silently.
void ModelSet::installSpeechModel(std::string_view name) {
    const SpeechModelInfo* model = SpeechModelCatalogue::find(name);
    std::filesystem::create_directories(speechModels->folder());
    // Only its presence counts: the file's content is never read here.
    std::ofstream(speechModels->path(*model)) << "ggml";
    speech->refresh();
}

// Removing a file that is not there is no error, so a model that was never installed may be named.
void ModelSet::uninstallSpeechModel(std::string_view name) {
    std::filesystem::remove(speechModels->path(*SpeechModelCatalogue::find(name)));
    speech->refresh();
}

// The file is stretched to its size instead of written, so even a large partial download is quick
// to make. `bytes` must not be negative, since it is cast to an unsigned type. Unlike the two
// functions above, this does not refresh the speech model.
void ModelSet::leavePartialSpeechModel(std::string_view name, std::int64_t bytes) {
    const std::filesystem::path part =
        speechModels->folder() / (SpeechModelCatalogue::find(name)->fileName() + ".part");
    std::filesystem::create_directories(speechModels->folder());
    std::ofstream(part).close();
    std::filesystem::resize_file(part, static_cast<std::uintmax_t>(bytes));
}

// A model name is stored only together with a summary. The entry is dated back from the fake
// clock: with `ago` at 60 seconds it lies one minute before `now`.
void ModelSet::addHistory(std::string transcript, std::optional<std::string> summary,
                          std::chrono::seconds ago, double seconds, std::optional<std::string> heard) {
    std::optional<std::string> modelName;
    if (summary) {
        modelName = "Sonnet 5.5";
    }
    const auto id = Uuid::parse(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    history->add(HistoryEntry{*id, now - ago, seconds, std::move(transcript), std::move(summary),
                              std::move(modelName), std::move(heard)});
}

// The pointers are not owned by the map: a view loaded with it must be gone before this object is.
QVariantMap ModelSet::mainViewProperties() const {
    return {{QStringLiteral("model"), QVariant::fromValue(main.get())},
            {QStringLiteral("recording"), QVariant::fromValue(recording.get())},
            {QStringLiteral("history"), QVariant::fromValue(history.get())},
            {QStringLiteral("vocabulary"), QVariant::fromValue(vocabulary.get())},
            {QStringLiteral("setup"), QVariant::fromValue(setup.get())},
            {QStringLiteral("loginItem"), QVariant::fromValue(loginItem.get())},
            {QStringLiteral("speech"), QVariant::fromValue(speech.get())},
            {QStringLiteral("dictationKey"), QVariant::fromValue(dictationKey.get())},
            {QStringLiteral("menu"), QVariant::fromValue(menu.get())}};
}

QVariantMap ModelSet::onboardingViewProperties() const {
    return {{QStringLiteral("model"), QVariant::fromValue(onboarding.get())},
            {QStringLiteral("recording"), QVariant::fromValue(recording.get())}};
}

} // namespace wordlark::fakes
