#pragma once

#include "app/common/user_settings.h"
#include "app/setup/dictation_key_texts.h"
#include "hotkey/fn_key_monitor.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/system_settings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

namespace wordlark {

// The key that dictates, as the settings and the onboarding show and change it: "바꾸기" listens for the
// next key pressed on the keyboards read, and a key that does not break typing becomes the dictation key at
// once and is stored in "hotkeyKey". Main thread only.
class DictationKeyModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(QString key READ key NOTIFY changed)
    Q_PROPERTY(QString capLabel READ capLabel NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(bool warning READ warning NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    Q_PROPERTY(bool listening READ listening NOTIFY changed)
    Q_PROPERTY(bool readable READ readable NOTIFY changed)
    Q_PROPERTY(bool seen READ seen NOTIFY changed)

public:
    // Applies the stored key to `monitor` (an unknown name falls back to fn) and follows the monitor.
    DictationKeyModel(FnKeyMonitor& monitor, SettingsStore& settings, SystemSettings& systemSettings,
                      Log& log, QObject* parent = nullptr);
    ~DictationKeyModel() override;

    // The key's name as the key-event source names it.
    const std::string& keyName() const { return key_; }
    QString key() const { return QString::fromStdString(key_); }
    QString capLabel() const;
    static QString title();
    QString detail() const { return QString::fromStdString(row_.detail); }
    bool warning() const { return row_.warning; }
    QString buttonTitle() const { return QString::fromStdString(row_.button); }
    bool listening() const { return monitor_.isListeningForKey(); }
    // A keyboard is read, so keys can be heard and chosen.
    bool readable() const { return monitor_.isWatching(); }
    // The dictation key went down since the program started, or was chosen by pressing it.
    bool seen() const { return seen_; }

    // The row's button: listens for the next key, stops listening, or, when no keyboard can be read, opens
    // the help that says how to let the program read it.
    Q_INVOKABLE void act();
    Q_INVOKABLE void stopListening();
    // The answer to listening: a refused key leaves the key as it was; any other becomes the dictation key.
    void choose(const std::string& key);

signals:
    void changed();

private:
    void update();

    FnKeyMonitor& monitor_;
    UserSettings settings_;
    SystemSettings& systemSettings_;
    Logger logger_;
    std::string key_;
    bool seen_ = false;
    std::optional<std::string> answer_;
    DictationKeyTexts::Row row_;
};

} // namespace wordlark
