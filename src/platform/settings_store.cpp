#include "platform/settings_store.h"

#include "platform/data_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <memory>

namespace wordlark {

namespace {

// QSettings' own INI format forgets value types (a stored Boolean reads back as the text "true"); JSON keeps
// Booleans, numbers, texts and lists apart.
bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(device.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return false;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        map.insert(it.key(), it.value().toVariant());
    }
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    }
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

// True when the file is missing, empty or a JSON object: the states QSettings may write over.
bool mayWriteOver(const QString& filePath) {
    QFile file(filePath);
    if (!file.exists() || file.size() == 0) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    return error.error == QJsonParseError::NoError && document.isObject();
}

// Moves an unreadable file out of the way; false when it is still there.
bool setAside(const QString& filePath) {
    try {
        DataFile::moveAside(
            filePath, QFileInfo(filePath).completeBaseName() + QStringLiteral("-unreadable-") +
                          QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral(".json"));
        return true;
    } catch (const DataFileError&) {
        return false;
    }
}

class JsonSettingsStore final : public SettingsStore {
public:
    JsonSettingsStore(const QString& filePath, Log& log)
        : filePath_(filePath), logger_(log, "setup"), locked_(!prepareForWriting()),
          settings_(std::make_unique<QSettings>(filePath, jsonFormat())) {}

    QVariant value(const QString& key) const override {
        return locked_ ? kept_.value(key) : settings_->value(key);
    }

    bool contains(const QString& key) const override {
        return locked_ ? kept_.contains(key) : settings_->contains(key);
    }

    void setValue(const QString& key, const QVariant& value) override {
        if (writable()) {
            settings_->setValue(key, value);
            save();
        } else {
            kept_.insert(key, value);
        }
    }

    void remove(const QString& key) override {
        if (writable()) {
            settings_->remove(key);
            save();
        } else {
            kept_.remove(key);
        }
    }

private:
    void save() {
        if (failed_) {
            settings_ = renewed();
        }
        settings_->sync();
        failed_ = settings_->status() != QSettings::NoError;
        if (failed_) {
            logger_.error("설정을 저장하지 못했다: " + filePath_.toStdString() + "에 쓸 수 없다");
        }
    }

    // QSettings keeps its first error for good, so after a failure each write goes through a fresh one
    // that holds every value of this run.
    std::unique_ptr<QSettings> renewed() const {
        auto fresh = std::make_unique<QSettings>(filePath_, jsonFormat());
        for (const QString& key : fresh->allKeys()) {
            if (!settings_->contains(key)) {
                fresh->remove(key);
            }
        }
        for (const QString& key : settings_->allKeys()) {
            fresh->setValue(key, settings_->value(key));
        }
        return fresh;
    }

    // The file may have been spoilt since it was read; it is set aside before QSettings writes over it.
    bool prepareForWriting() const { return mayWriteOver(filePath_) || setAside(filePath_); }

    // When an unreadable file cannot be moved away, settings live in memory for the rest of the run, starting
    // from what was read before.
    bool writable() {
        if (!locked_ && !prepareForWriting()) {
            locked_ = true;
            for (const QString& key : settings_->allKeys()) {
                kept_.insert(key, settings_->value(key));
            }
        }
        return !locked_;
    }

    QString filePath_;
    Logger logger_;
    bool locked_;
    std::unique_ptr<QSettings> settings_;
    bool failed_ = false;
    QVariantMap kept_;
};

} // namespace

std::unique_ptr<SettingsStore> makeSettingsStore(const QString& filePath, Log& log) {
    return std::make_unique<JsonSettingsStore>(filePath, log);
}

} // namespace wordlark
