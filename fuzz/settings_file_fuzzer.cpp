// The settings file as found on disk, read through the store and every setting's reader, then one setting
// saved. The save changes no other setting, reaches the disk without a logged failure, and a file that could
// not be read is set aside byte for byte instead of being written over.

#include "app/common/user_settings.h"
#include "fuzz_check.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <optional>

using namespace wordlark;

namespace {

struct EverySetting {
    bool onboardingFinished;
    bool autoPaste;
    bool terminalPaste;
    std::vector<std::string> submitApps;
    SummarySettings summary;
    std::optional<std::string> audioInputID;
    std::string hotkeyKey;

    explicit EverySetting(const UserSettings& settings)
        : onboardingFinished(settings.onboardingFinished()), autoPaste(settings.autoPaste()),
          terminalPaste(settings.terminalPaste()), submitApps(settings.submitApps()),
          summary(settings.summarySettings()), audioInputID(settings.audioInputID()),
          hotkeyKey(settings.hotkeyKey()) {}

    bool operator==(const EverySetting&) const = default;
};

// Every write goes to a fresh temporary folder, so none may fail.
class NoErrorLog final : public Log {
public:
    void write(std::string_view, LogLevel level, std::string_view message) override {
        if (level == LogLevel::error) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
            fuzz::require(false, "a settings save logs no failure");
        }
    }
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    fuzz::require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
                  "the input is written");
}

bool isJsonObject(const QByteArray& bytes) {
    QJsonParseError error{};
    return QJsonDocument::fromJson(bytes, &error).isObject() && error.error == QJsonParseError::NoError;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every input gets folders of its own: the store names a set-aside file by the second, and QSettings
    // keeps what it read of a path.
    static QTemporaryDir root;
    static int round = 0;
    static NoErrorLog log;
    QDir folder(root.filePath(QString::number(round++)));
    fuzz::require(folder.mkpath(QStringLiteral("first")) && folder.mkpath(QStringLiteral("second")),
                  "the folders are made");
    const QString path = folder.filePath(QStringLiteral("first/settings.json"));
    const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    write(path, original);

    std::optional<EverySetting> expected;
    {
        const auto store = makeSettingsStore(path, log);
        UserSettings settings(*store);
        expected.emplace(settings);
        expected->autoPaste = !expected->autoPaste;
        settings.setAutoPaste(expected->autoPaste);
    }

    const QByteArray saved = contents(path);
    fuzz::require(isJsonObject(saved), "the saved file is a JSON object");
    fuzz::require(QJsonDocument::fromJson(saved).object().value(QStringLiteral("autoPaste")).toBool() ==
                      expected->autoPaste,
                  "the saved setting is on disk");

    // A fresh path, so that the reading comes from the disk.
    const QString copy = folder.filePath(QStringLiteral("second/settings.json"));
    write(copy, saved);
    {
        const auto store = makeSettingsStore(copy, log);
        fuzz::require(EverySetting(UserSettings(*store)) == *expected, "a save changes no other setting");
    }

    if (!original.isEmpty() && !isJsonObject(original)) {
        bool keptAside = false;
        for (const QString& name : QDir(folder.filePath(QStringLiteral("first"))).entryList(QDir::Files)) {
            keptAside = keptAside || (name != QStringLiteral("settings.json") &&
                                      contents(folder.filePath(QStringLiteral("first/") + name)) == original);
        }
        fuzz::require(keptAside, "an unreadable settings file is set aside unchanged");
    }
    folder.removeRecursively();
    return 0;
}
