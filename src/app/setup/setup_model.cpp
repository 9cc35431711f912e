/*
 * Gathers permissions, audio inputs, API key state and stored settings in one QObject that screens
 * bind to. The ports are read by refresh, readInputs and refreshKeys, and after construction the
 * notifying fields change through assign, which emits only for real changes. Some of those signals
 * rebuild the list models. Setters write to the settings store first and to the field second.
 * Keychain and microphone requests are coroutines that check a QPointer before touching the model
 * again, since it may be destroyed while they wait. A screen calls startWatching for fresh values
 * and stopWatching when done.
 */
#include "app/setup/setup_model.h"

#include "app/setup/microphone_check_texts.h"
#include "app/setup/setup_texts.h"
#include "hotkey/fn_key_usage.h"
#include "recording/audio_input.h"
#include "text/text.h"

#include <QMetaObject>
#include <QPointer>
#include <QUrl>
#include <exception>

namespace wordlark {

namespace {

// refreshKeys reads the providers in this order, which matches the indices in providerAt. A
// provider added here also needs a case there before the screens can name it.
constexpr SummaryProvider providersInOrder[] = {SummaryProvider::claude, SummaryProvider::chatGPT};

OptionalText nameOf(const std::optional<AudioInput>& input) {
    return input ? OptionalText(input->name) : std::nullopt;
}

} // namespace

// Reads the first state straight into the fields, without signals. savedAPIKeys_ stays empty until
// refreshKeys runs, and the watcher is made here but started by startWatching. If the key
// permission is already granted now, refresh does not call startFnKeyMonitoring_, because it
// reacts only to a change from denied to granted.
SetupModel::SetupModel(SetupPorts ports, std::function<void()> startFnKeyMonitoring, SetupTimings timings,
                       QObject* parent)
    : QObject(parent), ports_(ports), startFnKeyMonitoring_(std::move(startFnKeyMonitoring)),
      settings_(ports.settings), logger_(ports.log, "setup"), microphone_(ports.microphone.current()),
      hotkeyAllowed_(ports.inputMonitoring.isGranted()), fnKeyFree_(fnKeyIsFree(ports.fnUsage.fnUsageType())),
      inputs_(ports.audioInputs.all()), defaultInputName_(nameOf(ports.audioInputs.defaultInput())),
      pasteAllowed_(ports.accessibility.isTrusted()), autoPaste_(settings_.autoPaste()),
      terminalPaste_(settings_.terminalPaste()), summaryModel_(settings_.summaryModel()),
      summaryOn_(settings_.summaryOn()), summaryBilling_(settings_.summaryBilling()),
      selectedInputID_(settings_.audioInputID()) {
    const std::vector<std::string> apps = settings_.submitApps();
    submitApps_.insert(apps.begin(), apps.end());

    watcher_ = timings.makeTimer(timings.watchInterval, false, [this] { refresh(); });
    listenTimeout_ = timings.makeTimer(timings.listenLimit, true, [this] { stopListening(); });
    // Where the system announces a device plugged in or out, the list shows it at once rather than at the
    // watcher's next read.
    connect(&ports_.audioInputs, &AudioInputsPort::changed, this, &SetupModel::readInputs);

    // unpluggedInputIDChanged needs no place here: the value follows from inputs_ and
    // selectedInputID_, whose signals are listed, and the slot works it out afresh.
    for (const auto changed : {&SetupModel::inputsChanged, &SetupModel::defaultInputNameChanged,
                               &SetupModel::selectedInputIDChanged, &SetupModel::isListeningChanged,
                               &SetupModel::listenFailedChanged}) {
        connect(this, changed, this, &SetupModel::updateMicrophoneCheck);
    }
    connect(this, &SetupModel::submitAppsChanged, this, &SetupModel::updateSubmitAppList);
    // The readings above emitted nothing, so both lists are filled once by hand.
    microphoneEntries_.replace(
        MicrophoneCheckTexts::entries(inputs_, defaultInputName_, unpluggedInputID(), thisSystem));
    updateSubmitAppList();
}

SetupModel::~SetupModel() {
    // The recorder outlives this model: its level callback must not reach a model that is gone.
    if (isListening_) {
        stopListening();
    }
}

// An equal value returns early, so the repeated reads of the watcher stay silent. Otherwise the
// field is set before its signal, so that slots connected directly already read the new value. The
// field and the value must have the same type, as T is deduced from both.
template <typename T>
void SetupModel::assign(T& field, T value, void (SetupModel::*changed)()) {
    if (field == value) {
        return;
    }
    // The derived values are computed, not stored, so they are taken before the change and
    // compared after it. With two of the three conditions met, granting the microphone moves
    // readyCount from 2 to 3 and emits both microphoneChanged and readyCountChanged.
    const int readyBefore = readyCount();
    const OptionalText unpluggedBefore = unpluggedInputID();
    field = std::move(value);
    emit(this->*changed)();
    if (readyCount() != readyBefore) {
        emit readyCountChanged();
    }
    if (unpluggedInputID() != unpluggedBefore) {
        emit unpluggedInputIDChanged();
    }
}

int SetupModel::readyCount() const {
    return (microphone_ == MicrophoneAccess::granted ? 1 : 0) + (hotkeyAllowed_ ? 1 : 0) +
           (fnKeyFree_ ? 1 : 0);
}

// Empty both when nothing is chosen and when the chosen device is connected. Unplugging leaves
// selectedInputID_ alone, so the choice applies again once the device returns.
OptionalText SetupModel::unpluggedInputID() const {
    if (selectedInputID_ && !AudioInputs::find(*selectedInputID_, inputs_)) {
        return selectedInputID_;
    }
    return std::nullopt;
}

namespace {

std::optional<SummaryProvider> providerAt(int index) {
    switch (index) {
    case 0:
        return SummaryProvider::claude;
    case 1:
        return SummaryProvider::chatGPT;
    default:
        return std::nullopt;
    }
}

} // namespace

QString SetupModel::keyDraftOf(int provider) const {
    const auto which = providerAt(provider);
    return which ? QString::fromStdString(apiKeyDraft(*which)) : QString();
}

void SetupModel::setKeyDraftOf(int provider, const QString& draft) {
    if (const auto which = providerAt(provider)) {
        setApiKeyDraft(*which, draft.toStdString());
    }
}

void SetupModel::saveKeyOf(int provider) {
    if (const auto which = providerAt(provider)) {
        saveKey(*which);
    }
}

void SetupModel::removeKeyOf(int provider) {
    if (const auto which = providerAt(provider)) {
        removeKey(*which);
    }
}

void SetupModel::askForMicrophone() {
    requestMicrophone();
}

int SetupModel::selectedMicrophoneEntry() const {
    // Searches the rows last built, so the index fits the list the view is showing.
    return static_cast<int>(MicrophoneCheckTexts::selectedEntry(microphoneEntries_.rows(), selectedInputID_));
}

QString SetupModel::listenButtonTitle() const {
    return QString::fromStdString(MicrophoneCheckTexts::listenButtonTitle(isListening_));
}

QString SetupModel::listenCaption() const {
    return QString::fromStdString(MicrophoneCheckTexts::caption(listenFailed_, unpluggedInputID().has_value(),
                                                                isListening_, thisSystem));
}

int SetupModel::levelPercent() const {
    return MicrophoneCheckTexts::levelPercent(level_);
}

QString SetupModel::levelValue() const {
    return QString::fromStdString(MicrophoneCheckTexts::levelValue(level_));
}

void SetupModel::updateMicrophoneCheck() {
    // The rows are replaced before the signal, because selectedMicrophoneEntry looks up its index
    // in them when the view reads it again.
    microphoneEntries_.replace(
        MicrophoneCheckTexts::entries(inputs_, defaultInputName_, unpluggedInputID(), thisSystem));
    emit microphoneCheckChanged();
}

void SetupModel::chooseMicrophoneEntry(int row) {
    const auto& entries = microphoneEntries_.rows();
    // Ignores a row outside the list, such as -1. The id is copied into the setter's by-value
    // parameter, which matters because the setter's signal rebuilds these very rows.
    if (row >= 0 && static_cast<std::size_t>(row) < entries.size()) {
        setSelectedInputID(entries[static_cast<std::size_t>(row)].inputID);
    }
}

void SetupModel::updateSubmitAppList() {
    submitAppList_.replace(SetupTexts::submitAppLines(submitApps_, ports_.applications.installed()));
}

void SetupModel::readApplications() {
    std::vector<InstalledApplication> offered =
        SetupTexts::chooserApplications(ports_.applications.installed());
    for (InstalledApplication& application : offered) {
        // Until here icon holds what iconFile takes; afterwards it holds the file path that
        // ApplicationList turns into a URL. Only the offered applications are looked up.
        application.icon = ports_.applications.iconFile(application.icon);
    }
    applications_.replace(std::move(offered));
}

void SetupModel::addSubmitAppId(const QString& identifier) {
    addSubmitApp(identifier.toStdString());
}

void SetupModel::removeSubmitAppId(const QString& identifier) {
    removeSubmitApp(identifier.toStdString());
}

void SetupModel::openMicrophoneSettings() {
    openSystemSettings(ports_.systemSettings, SystemSettingsAddress::microphone);
}

void SetupModel::openAccessibilitySettings() {
    openSystemSettings(ports_.systemSettings, SystemSettingsAddress::accessibility);
}

void SetupModel::openKeyboardSettings() {
    openSystemSettings(ports_.systemSettings, SystemSettingsAddress::keyboard);
}

// If the permission has just been granted, refresh calls startFnKeyMonitoring_ a second time, so
// the callback must cope with repeated calls. The check below uses the value refresh has just
// read.
void SetupModel::allowFnKeyDetection() {
    if (startFnKeyMonitoring_) {
        startFnKeyMonitoring_();
    }
    refresh();
    if (!hotkeyAllowed_) {
        openSystemSettings(ports_.systemSettings, SystemSettingsAddress::inputMonitoring);
    }
}

std::string SetupModel::apiKeyDraft(SummaryProvider provider) const {
    const auto found = apiKeyDrafts_.find(provider);
    return found == apiKeyDrafts_.end() ? std::string() : found->second;
}

void SetupModel::setApiKeyDraft(SummaryProvider provider, std::string draft) {
    // Edits a copy, because assign must compare the old map with the new one; a change made in
    // place would look like no change and emit nothing.
    APIKeyDrafts drafts = apiKeyDrafts_;
    drafts[provider] = std::move(draft);
    setApiKeyDrafts(std::move(drafts));
}

void SetupModel::setApiKeyDrafts(APIKeyDrafts drafts) {
    assign(apiKeyDrafts_, std::move(drafts), &SetupModel::apiKeyDraftsChanged);
}

void SetupModel::setAutoPaste(bool on) {
    settings_.setAutoPaste(on);
    assign(autoPaste_, on, &SetupModel::autoPasteChanged);
    // Never waits for the answer: the watcher picks up pasteAllowed later.
    if (on && !ports_.accessibility.isTrusted()) {
        ports_.accessibility.prompt();
    }
}

void SetupModel::setTerminalPaste(bool on) {
    settings_.setTerminalPaste(on);
    assign(terminalPaste_, on, &SetupModel::terminalPasteChanged);
}

void SetupModel::setSummaryModel(SummaryModel model) {
    settings_.setSummaryModel(model);
    assign(summaryModel_, model, &SetupModel::summaryModelChanged);
}

void SetupModel::setSummaryOn(bool on) {
    settings_.setSummaryOn(on);
    assign(summaryOn_, on, &SetupModel::summaryOnChanged);
}

void SetupModel::setSummaryBilling(SummaryBilling billing) {
    settings_.setSummaryBilling(billing);
    assign(summaryBilling_, billing, &SetupModel::summaryBillingChanged);
}

void SetupModel::setSelectedInputID(OptionalText id) {
    // The store gets the id before std::move gives it away.
    settings_.setAudioInputID(id);
    assign(selectedInputID_, std::move(id), &SetupModel::selectedInputIDChanged);
    // Comes after assign, because startListening picks its input from selectedInputID_.
    if (isListening_) {
        startListening();
    }
}

void SetupModel::addSubmitApp(const std::string& bundleIdentifier) {
    if (bundleIdentifier.empty()) {
        return;
    }
    BundleIdentifierSet apps = submitApps_;
    // Adding an identifier twice leaves the set equal, so the list is stored again but no signal
    // goes out.
    apps.insert(bundleIdentifier);
    settings_.setSubmitApps(apps);
    assign(submitApps_, std::move(apps), &SetupModel::submitAppsChanged);
}

void SetupModel::removeSubmitApp(const std::string& bundleIdentifier) {
    BundleIdentifierSet apps = submitApps_;
    apps.erase(bundleIdentifier);
    settings_.setSubmitApps(apps);
    assign(submitApps_, std::move(apps), &SetupModel::submitAppsChanged);
}

void SetupModel::startWatching() {
    refresh();
    // The task is not awaited: the keys arrive later through savedAPIKeysChanged.
    refreshKeys();
    // Applications installed or renamed since show under their names.
    updateSubmitAppList();
    // Shows what was changed elsewhere, and writes an unknown stored value back as the one shown.
    setSummaryModel(settings_.summaryModel());
    setSummaryBilling(settings_.summaryBilling());
    if (!watcher_->isActive()) {
        watcher_->start();
    }
}

void SetupModel::stopWatching() {
    watcher_->stop();
}

void SetupModel::refresh() {
    assign(microphone_, ports_.microphone.current(), &SetupModel::microphoneChanged);
    // Kept from before the assign, so the callback runs once on the step from denied to granted
    // and not on every tick while the permission stays granted.
    const bool wasAllowed = hotkeyAllowed_;
    assign(hotkeyAllowed_, ports_.inputMonitoring.isGranted(), &SetupModel::hotkeyAllowedChanged);
    if (!wasAllowed && hotkeyAllowed_ && startFnKeyMonitoring_) {
        startFnKeyMonitoring_();
    }
    assign(fnKeyFree_, fnKeyIsFree(ports_.fnUsage.fnUsageType()), &SetupModel::fnKeyFreeChanged);
    assign(pasteAllowed_, ports_.accessibility.isTrusted(), &SetupModel::pasteAllowedChanged);
    readInputs();
}

// Runs from the watcher and from the port's changed signal; assign keeps the second of two equal
// readings quiet.
void SetupModel::readInputs() {
    assign(inputs_, ports_.audioInputs.all(), &SetupModel::inputsChanged);
    assign(defaultInputName_, nameOf(ports_.audioInputs.defaultInput()),
           &SetupModel::defaultInputNameChanged);
}

void SetupModel::keyOperationFailed(SummaryProvider provider, const char* failure) {
    logger_.error("키체인에 " + std::string(keyLabel(provider)) + "를 쓰지 못했다: " + failure);
    ProviderSet failed = failedAPIKeys_;
    failed.insert(provider);
    assign(failedAPIKeys_, std::move(failed), &SetupModel::failedAPIKeysChanged);
}

QCoro::Task<> SetupModel::refreshKeys() {
    const QPointer<SetupModel> self(this);
    for (const SummaryProvider provider : providersInOrder) {
        // Three outcomes: true for a stored key, false for none, and empty when the read failed.
        // Only the presence of the key is kept, not its text.
        std::optional<bool> stored;
        std::string failure;
        try {
            stored = (co_await ports_.keys.read(provider)).has_value();
        } catch (const KeychainFailure& error) {
            failure = error.what();
        }
        // Checked before any member is used, including the logger, as the model may have gone
        // during the wait.
        if (!self) {
            co_return;
        }
        // Copied after the wait, so that changes made to the set in the meantime are not
        // overwritten.
        ProviderSet saved = savedAPIKeys_;
        // An empty optional equals neither true nor false, so a failed read falls through to the
        // last branch.
        if (stored == true) {
            saved.insert(provider);
        } else if (stored == false) {
            saved.erase(provider);
        } else {
            logger_.error("키체인에서 " + std::string(keyLabel(provider)) + "를 읽지 못했다: " + failure);
            // A key that cannot be read counts as not saved and is marked as failed. A successful
            // read leaves older marks alone, because saveKey and removeKey call refreshKeys right
            // after a failure and the mark must survive that.
            saved.erase(provider);
            ProviderSet failed = failedAPIKeys_;
            failed.insert(provider);
            assign(failedAPIKeys_, std::move(failed), &SetupModel::failedAPIKeysChanged);
        }
        assign(savedAPIKeys_, std::move(saved), &SetupModel::savedAPIKeysChanged);
    }
}

QCoro::Task<> SetupModel::requestMicrophone() {
    const QPointer<SetupModel> self(this);
    const MicrophoneAccess answer = co_await ports_.microphone.request();
    if (self) {
        assign(microphone_, answer, &SetupModel::microphoneChanged);
    }
}

// A saved or removed key leaves no draft and no failure mark behind; a failure keeps the draft.
void SetupModel::keyOperationEnded(SummaryProvider provider, const std::optional<std::string>& failure) {
    if (failure) {
        keyOperationFailed(provider, failure->c_str());
        return;
    }
    APIKeyDrafts drafts = apiKeyDrafts_;
    drafts.erase(provider);
    assign(apiKeyDrafts_, std::move(drafts), &SetupModel::apiKeyDraftsChanged);
    ProviderSet failed = failedAPIKeys_;
    failed.erase(provider);
    assign(failedAPIKeys_, std::move(failed), &SetupModel::failedAPIKeysChanged);
}

QCoro::Task<> SetupModel::saveKey(SummaryProvider provider) {
    const QPointer<SetupModel> self(this);
    // A draft of "  abc " is saved as "abc", while one of only spaces ends here with the draft and
    // marks untouched. The local copy stays fixed while the save waits.
    const std::string key(Text::trimmed(apiKeyDraft(provider)));
    if (key.empty()) {
        co_return;
    }
    std::optional<std::string> failure;
    try {
        co_await ports_.keys.save(key, provider);
    } catch (const KeychainFailure& error) {
        failure = error.what();
    }
    if (!self) {
        co_return;
    }
    keyOperationEnded(provider, failure);
    // Runs after a failure too, so savedAPIKeys_ reflects what the keychain holds and not what was
    // attempted.
    co_await refreshKeys();
}

QCoro::Task<> SetupModel::removeKey(SummaryProvider provider) {
    const QPointer<SetupModel> self(this);
    std::optional<std::string> failure;
    try {
        co_await ports_.keys.remove(provider);
    } catch (const KeychainFailure& error) {
        failure = error.what();
    }
    if (!self) {
        co_return;
    }
    // Success also drops a draft typed for this provider, since both operations share this ending.
    keyOperationEnded(provider, failure);
    co_await refreshKeys();
}

void SetupModel::startListening() {
    // Empty when nothing is chosen and also when the chosen device is unplugged; in both cases the
    // check listens on the system default.
    const std::optional<AudioInput> input =
        selectedInputID_ ? AudioInputs::find(*selectedInputID_, inputs_) : std::nullopt;
    const QPointer<SetupModel> self(this);
    try {
        ports_.recorder.start(
            input, std::nullopt,
            // On the capture thread: only hands the value to the main thread. The destructor stops the
            // recorder, so `this` is alive for as long as levels come.
            [this](float value) {
                QMetaObject::invokeMethod(
                    this,
                    [this, value] {
                        // A level queued before stopListening can arrive after it; without this
                        // test it would raise the meter again after the reset to 0.
                        if (isListening_) {
                            setLevel(value);
                        }
                    },
                    Qt::QueuedConnection);
            },
            [self] {
                if (self) {
                    self->stopListening();
                }
            });
    } catch (const std::exception& error) {
        logger_.error(std::string("마이크 들어 보기 실패: ") + error.what());
        // Clears the state of an earlier run as well, since setSelectedInputID can call this while
        // listening. The failure mark is set afterwards and stays until a later start succeeds.
        stopListening();
        assign(listenFailed_, true, &SetupModel::listenFailedChanged);
        return;
    }
    assign(isListening_, true, &SetupModel::isListeningChanged);
    assign(listenFailed_, false, &SetupModel::listenFailedChanged);
    listenTimeout_->start();
}

// Also called when nothing is listening, after a failed start. An exception from the recorder is
// logged and held here so that the flag and level are still reset, and because one escaping
// through the destructor would end the program.
void SetupModel::stopListening() {
    listenTimeout_->stop();
    try {
        ports_.recorder.stop();
    } catch (const std::exception& error) {
        logger_.error(std::string("마이크 들어 보기 끝내기 실패: ") + error.what());
    }
    assign(isListening_, false, &SetupModel::isListeningChanged);
    // Follows the change of isListening_, so queued levels are already being dropped when the
    // meter goes to 0.
    setLevel(0);
}

void SetupModel::toggleListening() {
    if (isListening_) {
        stopListening();
    } else {
        startListening();
    }
}

void SetupModel::setLevel(float value) {
    assign(level_, value, &SetupModel::levelChanged);
}

void openSystemSettings(SystemSettings& systemSettings, std::string_view address) {
    // The size is passed because a string_view need not end in a null character. StrictMode
    // rejects malformed text instead of repairing it.
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                   QUrl::StrictMode);
    // A bare word such as "sound" parses as a valid relative URL, so the scheme is checked as
    // well.
    if (url.isValid() && !url.scheme().isEmpty()) {
        systemSettings.open(url);
    }
}

} // namespace wordlark
