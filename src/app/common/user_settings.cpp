/*
 * Reads and writes user settings through a SettingsStore, keeping no copy, so each getter sees
 * what the store holds at that moment. Most reads pass through stored(), which narrows a QVariant
 * to a Boolean, a text or a list of texts; the getter then applies its default, or leaves that to
 * DeliverySettings. The keep-minutes setting reads the QVariant itself because stored() drops
 * numbers. Enumerations are stored as their raw texts and parsed again on reading.
 */
#include "app/common/user_settings.h"

#include "paste/delivery_settings.h"
#include "transcription/speech_model_catalogue.h"

#include <QStringList>
#include <QVariantList>

namespace wordlark {

namespace {

// These keys name the values already stored for users: changing one makes the old value
// unreachable, and the setting reads as its default.
const QString onboardingFinishedKey = QStringLiteral("onboardingFinished");
const QString autoPasteKey = QStringLiteral("autoPaste");
const QString submitAppsKey = QStringLiteral("submitApps");
const QString terminalPasteKey = QStringLiteral("terminalPaste");
const QString summaryOnKey = QStringLiteral("summaryOn");
const QString summaryModelKey = QStringLiteral("summaryModel");
const QString summaryBillingKey = QStringLiteral("summaryBilling");
const QString audioInputIDKey = QStringLiteral("audioInputID");
const QString hotkeyKeyKey = QStringLiteral("hotkeyKey");
const QString speechModelKey = QStringLiteral("speechModel");
const QString speechModelKeepMinutesKey = QStringLiteral("speechModelKeepMinutes");
const QString whisperCommandKey = QStringLiteral("whisperCommand");

// The stored value in the types the readers know; a value of any other type (a number, a list holding
// something other than texts) reads like a missing one.
StoredSetting stored(const SettingsStore& store, const QString& key) {
    const QVariant value = store.value(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QStringList:
    // A list may come back as either type, depending on the store, so both are read through
    // toList().
    case QMetaType::QVariantList: {
        std::vector<std::string> texts;
        for (const QVariant& element : value.toList()) {
            if (element.typeId() != QMetaType::QString) {
                // One wrong element rejects the whole list: "a", 5 reads as missing, not as "a"
                // alone. An empty list passes the loop and stays an empty list, which differs from
                // missing.
                return std::nullopt;
            }
            texts.push_back(element.toString().toStdString());
        }
        return texts;
    }
    default:
        return std::nullopt;
    }
}

// Nothing is converted: a stored text "true" is not a Boolean and gives none.
std::optional<bool> storedBool(const SettingsStore& store, const QString& key) {
    const StoredSetting value = stored(store, key);
    const bool* flag = value ? std::get_if<bool>(&*value) : nullptr;
    return flag != nullptr ? std::optional<bool>(*flag) : std::nullopt;
}

std::optional<std::string> storedText(const SettingsStore& store, const QString& key) {
    const StoredSetting value = stored(store, key);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

QString text(std::string_view raw) {
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

} // namespace

bool UserSettings::onboardingFinished() const {
    return storedBool(*store_, onboardingFinishedKey).value_or(false);
}

void UserSettings::setOnboardingFinished(bool finished) {
    store_->setValue(onboardingFinishedKey, finished);
}

// The raw setting is handed over, missing or not, so the default is decided in DeliverySettings
// and not here.
bool UserSettings::autoPaste() const {
    return DeliverySettings::autoPaste(stored(*store_, autoPasteKey));
}

void UserSettings::setAutoPaste(bool on) {
    store_->setValue(autoPasteKey, on);
}

bool UserSettings::terminalPaste() const {
    return DeliverySettings::terminalPaste(stored(*store_, terminalPasteKey));
}

void UserSettings::setTerminalPaste(bool on) {
    store_->setValue(terminalPasteKey, on);
}

std::vector<std::string> UserSettings::submitApps() const {
    return DeliverySettings::submitApps(stored(*store_, submitAppsKey));
}

void UserSettings::setSubmitApps(const std::set<std::string>& apps) {
    QStringList sorted; // a std::set iterates in ascending order
    for (const std::string& app : apps) {
        sorted.append(QString::fromStdString(app));
    }
    store_->setValue(submitAppsKey, sorted);
}

bool UserSettings::summaryOn() const {
    return storedBool(*store_, summaryOnKey).value_or(SummarySettings::defaults.summaryOn);
}

void UserSettings::setSummaryOn(bool on) {
    store_->setValue(summaryOnKey, on);
}

SummaryModel UserSettings::summaryModel() const {
    const auto raw = storedText(*store_, summaryModelKey);
    // Two cases end in the default: no text stored, and a text that names no known model.
    const auto model = raw ? summaryModelFromRaw(*raw) : std::nullopt;
    return model.value_or(SummarySettings::defaults.model);
}

void UserSettings::setSummaryModel(SummaryModel model) {
    store_->setValue(summaryModelKey, text(rawValue(model)));
}

SummaryBilling UserSettings::summaryBilling() const {
    const auto raw = storedText(*store_, summaryBillingKey);
    const auto billing = raw ? summaryBillingFromRaw(*raw) : std::nullopt;
    return billing.value_or(SummarySettings::defaults.billing);
}

void UserSettings::setSummaryBilling(SummaryBilling billing) {
    store_->setValue(summaryBillingKey, text(rawValue(billing)));
}

SummarySettings UserSettings::summarySettings() const {
    // The values are matched by position, so their order must follow the fields of
    // SummarySettings.
    return {summaryOn(), summaryBilling(), summaryModel()};
}

std::optional<std::string> UserSettings::audioInputID() const {
    return storedText(*store_, audioInputIDKey);
}

void UserSettings::setAudioInputID(const std::optional<std::string>& id) {
    if (id) {
        store_->setValue(audioInputIDKey, QString::fromStdString(*id));
    } else {
        // Removing the key makes the getter return none; storing an empty text would instead read
        // back as a chosen id.
        store_->remove(audioInputIDKey);
    }
}

bool hasStoredPolishingSettings(const SettingsStore& store) {
    // Asks for the keys themselves, because the getters return a default for a missing value and
    // so cannot tell the two apart.
    return store.contains(summaryModelKey) || store.contains(summaryBillingKey) ||
           store.contains(summaryOnKey);
}

std::string UserSettings::hotkeyKey() const {
    return storedText(*store_, hotkeyKeyKey).value_or("KEY_FN");
}

void UserSettings::setHotkeyKey(const std::string& key) {
    store_->setValue(hotkeyKeyKey, QString::fromStdString(key));
}

std::string UserSettings::speechModel() const {
    // The stored name is not checked against the catalogue, so callers may receive a name it does
    // not list.
    return storedText(*store_, speechModelKey)
        .value_or(std::string(SpeechModelCatalogue::defaultModel().name));
}

void UserSettings::setSpeechModel(const std::string& name) {
    store_->setValue(speechModelKey, QString::fromStdString(name));
}

int UserSettings::speechModelKeepMinutes() const {
    constexpr int standard = 10;
    constexpr int longest = 24 * 60;
    const QVariant value = store_->value(speechModelKeepMinutesKey);
    // Numbers only: a stored text "15" gives 10.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: {
        const double minutes = value.toDouble();
        const bool whole = minutes == static_cast<double>(static_cast<long long>(minutes));
        // Unfit values fall back to 10 and are not moved to the nearest limit: 7.5 and 1441 both
        // give 10, while 0 and 1440 are kept.
        return whole && minutes >= 0 && minutes <= longest ? static_cast<int>(minutes) : standard;
    }
    default:
        return standard;
    }
}

std::optional<std::string> UserSettings::whisperCommand() const {
    std::optional<std::string> command = storedText(*store_, whisperCommandKey);
    // Only a leading slash is checked, not that the file exists. A bare "whisper-cli", a path
    // starting with "~" and an empty text all read as none.
    if (!command || !command->starts_with('/')) {
        return std::nullopt;
    }
    return command;
}

} // namespace wordlark
