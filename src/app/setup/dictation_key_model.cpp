/*
 * Keeps the dictation key's row in step with the monitor and the stored setting. Monitor
 * callbacks, button presses and a chosen key change key_, seen_ or answer_, and update() then
 * rebuilds row_ from them and emits the one signal the changing properties share. The constructor
 * must install its callbacks on the monitor and the destructor must take them back, since they
 * capture this model.
 */
#include "app/setup/dictation_key_model.h"

#include "app/setup/setup_model.h"
#include "hotkey/dictation_key.h"

namespace wordlark {

// key_ is read through settings_, so settings_ must stay declared before it.
DictationKeyModel::DictationKeyModel(FnKeyMonitor& monitor, SettingsStore& settings,
                                     SystemSettings& systemSettings, Log& log, QObject* parent)
    : QObject(parent), monitor_(monitor), settings_(settings), systemSettings_(systemSettings),
      logger_(log, "hotkey"), key_(settings_.hotkeyKey()) {
    // When the monitor refuses the stored name, the default is used here but not written back to
    // the settings.
    if (!monitor_.setKey(key_)) {
        key_ = std::string(DictationKey::defaultKey);
        monitor_.setKey(key_);
    }
    seen_ = monitor_.keySeen();
    monitor_.onKeySeen = [this] {
        // Only the first press changes the row, so later presses emit nothing.
        if (!seen_) {
            seen_ = true;
            update();
        }
    };
    monitor_.onStarted = [this] {
        update();
    };
    row_ = DictationKeyTexts::row(readable() ? DictationKeyTexts::Stage::idle
                                             : DictationKeyTexts::Stage::unreadable,
                                  key_, seen_, answer_);
}

DictationKeyModel::~DictationKeyModel() {
    // The monitor belongs to the dictation and may outlive this model.
    monitor_.onKeySeen = nullptr;
    monitor_.onStarted = nullptr;
    // The callback given in act() captures this model, so listening must not outlast it.
    if (monitor_.isListeningForKey()) {
        monitor_.stopListeningForKey();
    }
}

QString DictationKeyModel::capLabel() const {
    return QString::fromStdString(DictationKey::displayName(key_));
}

QString DictationKeyModel::title() {
    return QString::fromUtf8(DictationKeyTexts::title.data(),
                             static_cast<qsizetype>(DictationKeyTexts::title.size()));
}

void DictationKeyModel::act() {
    if (!readable()) {
        openSystemSettings(systemSettings_, SystemSettingsAddress::inputMonitoring);
        return;
    }
    if (listening()) {
        stopListening();
        return;
    }
    // Idle rows prefer an answer, so an old one would reappear if this listening were cancelled.
    answer_.reset();
    monitor_.listenForKey([this](const std::string& key) { choose(key); });
    update();
}

void DictationKeyModel::stopListening() {
    if (listening()) {
        monitor_.stopListeningForKey();
        update();
    }
}

void DictationKeyModel::choose(const std::string& key) {
    answer_ = key;
    if (DictationKey::fit(key) != DictationKey::Fit::refused) {
        if (monitor_.setKey(key)) {
            key_ = key;
            // The press that chose the key already shows that it can be heard.
            seen_ = true;
            settings_.setHotkeyKey(key);
            logger_.standard("말하기 키를 " + key + "로 바꿨다");
        } else {
            logger_.error("말하기 키로 " + key + "를 쓸 수 없다");
        }
    }
    update();
}

void DictationKeyModel::update() {
    using DictationKeyTexts::Stage;
    const Stage stage = !readable() ? Stage::unreadable : listening() ? Stage::listening : Stage::idle;
    row_ = DictationKeyTexts::row(stage, key_, seen_, answer_);
    emit changed();
}

} // namespace wordlark
