#pragma once

#include "app/common/model_timer.h"
#include "app/common/user_settings.h"
#include "app/setup/setup_lists.h"
#include "platform/accessibility.h"
#include "platform/applications.h"
#include "platform/audio_inputs.h"
#include "platform/fn_usage.h"
#include "platform/input_monitoring_access.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/system_settings.h"
#include "recording/audio_recorder.h"
#include "summary/api_key_store.h"
#include "summary/summary_types.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// What the setup model reads and asks of the system.
struct SetupPorts {
    SettingsStore& settings;
    APIKeyStore& keys;
    MicrophoneAccessPort& microphone;
    InputMonitoringAccess& inputMonitoring;
    FnUsage& fnUsage;
    Accessibility& accessibility;
    AudioInputsPort& audioInputs;
    // Used only for the microphone check: not the dictation's recorder.
    AudioRecorder& recorder;
    SystemSettings& systemSettings;
    // Names the applications that get Enter, and offers the installed ones to choose from.
    Applications& applications;
    Log& log;
};

struct SetupTimings {
    // How often the permissions are read again while a window is open.
    std::chrono::milliseconds watchInterval{1000};
    // How long the microphone check listens at most.
    std::chrono::milliseconds listenLimit{15000};
    MakeTimer makeTimer = makeQtTimer;
};

using ProviderSet = std::set<SummaryProvider>;
using APIKeyDrafts = std::map<SummaryProvider, std::string>;
using AudioInputList = std::vector<AudioInput>;
using OptionalText = std::optional<std::string>;
using BundleIdentifierSet = std::set<std::string>;

// The permissions a dictation needs, the microphone check, the API keys and every user setting, for the
// settings screen, the onboarding and the home screen. Main thread only.
class SetupModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(wordlark::MicrophoneAccess microphone READ microphone NOTIFY microphoneChanged)
    Q_PROPERTY(bool hotkeyAllowed READ hotkeyAllowed NOTIFY hotkeyAllowedChanged)
    Q_PROPERTY(bool fnKeyFree READ fnKeyFree NOTIFY fnKeyFreeChanged)
    Q_PROPERTY(wordlark::AudioInputList inputs READ inputs NOTIFY inputsChanged)
    Q_PROPERTY(wordlark::OptionalText defaultInputName READ defaultInputName NOTIFY defaultInputNameChanged)
    Q_PROPERTY(float level READ level NOTIFY levelChanged)
    Q_PROPERTY(bool isListening READ isListening NOTIFY isListeningChanged)
    Q_PROPERTY(bool listenFailed READ listenFailed NOTIFY listenFailedChanged)
    Q_PROPERTY(wordlark::ProviderSet savedAPIKeys READ savedAPIKeys NOTIFY savedAPIKeysChanged)
    Q_PROPERTY(wordlark::ProviderSet failedAPIKeys READ failedAPIKeys NOTIFY failedAPIKeysChanged)
    Q_PROPERTY(wordlark::APIKeyDrafts apiKeyDrafts READ apiKeyDrafts WRITE setApiKeyDrafts NOTIFY
                   apiKeyDraftsChanged)
    Q_PROPERTY(bool pasteAllowed READ pasteAllowed NOTIFY pasteAllowedChanged)
    Q_PROPERTY(bool autoPaste READ autoPaste WRITE setAutoPaste NOTIFY autoPasteChanged)
    Q_PROPERTY(wordlark::BundleIdentifierSet submitApps READ submitApps NOTIFY submitAppsChanged)
    Q_PROPERTY(bool terminalPaste READ terminalPaste WRITE setTerminalPaste NOTIFY terminalPasteChanged)
    Q_PROPERTY(wordlark::SummaryModel summaryModel READ summaryModel WRITE setSummaryModel NOTIFY
                   summaryModelChanged)
    Q_PROPERTY(bool summaryOn READ summaryOn WRITE setSummaryOn NOTIFY summaryOnChanged)
    Q_PROPERTY(wordlark::SummaryBilling summaryBilling READ summaryBilling WRITE setSummaryBilling NOTIFY
                   summaryBillingChanged)
    Q_PROPERTY(wordlark::OptionalText selectedInputID READ selectedInputID WRITE setSelectedInputID NOTIFY
                   selectedInputIDChanged)
    Q_PROPERTY(int readyCount READ readyCount NOTIFY readyCountChanged)
    Q_PROPERTY(wordlark::OptionalText unpluggedInputID READ unpluggedInputID NOTIFY unpluggedInputIDChanged)
    // The microphone check as the screens show it.
    Q_PROPERTY(wordlark::MicrophoneEntryList* microphoneEntries READ microphoneEntries CONSTANT)
    Q_PROPERTY(int selectedMicrophoneEntry READ selectedMicrophoneEntry NOTIFY microphoneCheckChanged)
    Q_PROPERTY(QString listenButtonTitle READ listenButtonTitle NOTIFY microphoneCheckChanged)
    Q_PROPERTY(QString listenCaption READ listenCaption NOTIFY microphoneCheckChanged)
    Q_PROPERTY(int levelPercent READ levelPercent NOTIFY levelChanged)
    Q_PROPERTY(QString levelValue READ levelValue NOTIFY levelChanged)
    // The applications that get Enter, by name, and those a chooser offers (read by readApplications).
    Q_PROPERTY(wordlark::SubmitAppList* submitAppList READ submitAppList CONSTANT)
    Q_PROPERTY(wordlark::ApplicationList* applications READ applications CONSTANT)

public:
    // `startFnKeyMonitoring` is called when the Input Monitoring permission turns from denied to granted,
    // so that it takes effect without a restart.
    SetupModel(SetupPorts ports, std::function<void()> startFnKeyMonitoring, SetupTimings timings = {},
               QObject* parent = nullptr);
    ~SetupModel() override;

    MicrophoneAccess microphone() const { return microphone_; }
    bool hotkeyAllowed() const { return hotkeyAllowed_; }
    bool fnKeyFree() const { return fnKeyFree_; }
    const AudioInputList& inputs() const { return inputs_; }
    const OptionalText& defaultInputName() const { return defaultInputName_; }
    float level() const { return level_; }
    bool isListening() const { return isListening_; }
    bool listenFailed() const { return listenFailed_; }
    const ProviderSet& savedAPIKeys() const { return savedAPIKeys_; }
    const ProviderSet& failedAPIKeys() const { return failedAPIKeys_; }
    const APIKeyDrafts& apiKeyDrafts() const { return apiKeyDrafts_; }
    bool pasteAllowed() const { return pasteAllowed_; }
    bool autoPaste() const { return autoPaste_; }
    const BundleIdentifierSet& submitApps() const { return submitApps_; }
    bool terminalPaste() const { return terminalPaste_; }
    SummaryModel summaryModel() const { return summaryModel_; }
    bool summaryOn() const { return summaryOn_; }
    SummaryBilling summaryBilling() const { return summaryBilling_; }
    const OptionalText& selectedInputID() const { return selectedInputID_; }

    // How many of the three things a dictation needs are in place: the microphone granted, Input
    // Monitoring allowed and fn free. Ready means 3.
    int readyCount() const;
    // The chosen device's id when it is not among the connected inputs.
    OptionalText unpluggedInputID() const;

    // The draft typed for a provider's key; empty when there is none.
    std::string apiKeyDraft(SummaryProvider provider) const;
    void setApiKeyDraft(SummaryProvider provider, std::string draft);
    void setApiKeyDrafts(APIKeyDrafts drafts);

    // These setters store their value even when it is unchanged; observers hear only of changes.
    // Turning autoPaste on without the Accessibility permission asks the system for it.
    void setAutoPaste(bool on);
    void setTerminalPaste(bool on);
    void setSummaryModel(SummaryModel model);
    void setSummaryOn(bool on);
    void setSummaryBilling(SummaryBilling billing);
    // A running microphone check starts again on the new choice.
    void setSelectedInputID(OptionalText id);

    // Adds an application (its identifier, as the view's application chooser gives it) to those that get
    // Enter after a paste, and stores the list.
    void addSubmitApp(const std::string& bundleIdentifier);
    void removeSubmitApp(const std::string& bundleIdentifier);

    MicrophoneEntryList* microphoneEntries() { return &microphoneEntries_; }
    int selectedMicrophoneEntry() const;
    QString listenButtonTitle() const;
    QString listenCaption() const;
    int levelPercent() const;
    QString levelValue() const;
    SubmitAppList* submitAppList() { return &submitAppList_; }
    ApplicationList* applications() { return &applications_; }

    // Reads the permissions, the inputs, the keys and the stored polishing model and billing again; then
    // reads the permissions once per watch interval until stopWatching. Starting while watching only reads.
    Q_INVOKABLE void startWatching();
    Q_INVOKABLE void stopWatching();
    bool isWatching() const { return watcher_->isActive(); }
    Q_INVOKABLE void refresh();
    QCoro::Task<> refreshKeys();

    // Asks the system for the microphone and keeps the answer.
    QCoro::Task<> requestMicrophone();

    // Saves the trimmed draft of the provider (nothing for a blank one); removes the provider's key. Both
    // read the keys again afterwards.
    QCoro::Task<> saveKey(SummaryProvider provider);
    QCoro::Task<> removeKey(SummaryProvider provider);

    // The microphone check: listens on the chosen input (or the system default) without writing a file,
    // shows its level and stops by itself after the listen limit or when the input goes away.
    Q_INVOKABLE void startListening();
    Q_INVOKABLE void stopListening();
    Q_INVOKABLE void toggleListening();

    // The same operations for the screens, which name a provider by its index (0 Claude, 1 ChatGPT; any
    // other index is ignored) and do not wait for the keychain or the system's answer.
    Q_INVOKABLE QString keyDraftOf(int provider) const;
    Q_INVOKABLE void setKeyDraftOf(int provider, const QString& draft);
    Q_INVOKABLE void saveKeyOf(int provider);
    Q_INVOKABLE void removeKeyOf(int provider);
    Q_INVOKABLE void askForMicrophone();

    // Chooses the input of a row of microphoneEntries (the first row is the system's choice).
    Q_INVOKABLE void chooseMicrophoneEntry(int row);
    // Reads the installed applications into `applications`.
    Q_INVOKABLE void readApplications();
    Q_INVOKABLE void addSubmitAppId(const QString& identifier);
    Q_INVOKABLE void removeSubmitAppId(const QString& identifier);

    // The system settings places that fix a missing permission.
    Q_INVOKABLE void openMicrophoneSettings();
    Q_INVOKABLE void openAccessibilitySettings();
    Q_INVOKABLE void openKeyboardSettings();
    // Starts watching the fn key (which makes the system list the program for Input Monitoring), reads the
    // permissions again, and opens the Input Monitoring settings when it is still not allowed.
    Q_INVOKABLE void allowFnKeyDetection();

signals:
    void microphoneChanged();
    void hotkeyAllowedChanged();
    void fnKeyFreeChanged();
    void inputsChanged();
    void defaultInputNameChanged();
    void levelChanged();
    void isListeningChanged();
    void listenFailedChanged();
    void savedAPIKeysChanged();
    void failedAPIKeysChanged();
    void apiKeyDraftsChanged();
    void pasteAllowedChanged();
    void autoPasteChanged();
    void submitAppsChanged();
    void terminalPasteChanged();
    void summaryModelChanged();
    void summaryOnChanged();
    void summaryBillingChanged();
    void selectedInputIDChanged();
    void readyCountChanged();
    void unpluggedInputIDChanged();
    void microphoneCheckChanged();

private:
    // Assigns and notifies only on change, including the derived values that depend on the field.
    template <typename T>
    void assign(T& field, T value, void (SetupModel::*changed)());
    void readInputs();
    void setLevel(float value);
    void keyOperationFailed(SummaryProvider provider, const char* failure);
    void keyOperationEnded(SummaryProvider provider, const std::optional<std::string>& failure);
    void updateMicrophoneCheck();
    void updateSubmitAppList();

    SetupPorts ports_;
    std::function<void()> startFnKeyMonitoring_;
    UserSettings settings_;
    Logger logger_;

    MicrophoneAccess microphone_;
    bool hotkeyAllowed_;
    bool fnKeyFree_;
    AudioInputList inputs_;
    OptionalText defaultInputName_;
    float level_ = 0;
    bool isListening_ = false;
    bool listenFailed_ = false;
    ProviderSet savedAPIKeys_;
    ProviderSet failedAPIKeys_;
    APIKeyDrafts apiKeyDrafts_;
    bool pasteAllowed_;
    bool autoPaste_;
    BundleIdentifierSet submitApps_;
    bool terminalPaste_;
    SummaryModel summaryModel_;
    bool summaryOn_;
    SummaryBilling summaryBilling_;
    OptionalText selectedInputID_;

    MicrophoneEntryList microphoneEntries_;
    SubmitAppList submitAppList_;
    ApplicationList applications_;

    std::unique_ptr<ModelTimer> watcher_;
    std::unique_ptr<ModelTimer> listenTimeout_;
};

// Opens the system settings at an address (see SystemSettingsAddress); a text that is not a valid address
// is ignored.
void openSystemSettings(SystemSettings& systemSettings, std::string_view address);

} // namespace wordlark
