#include "platform/system_settings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

namespace wordlark {

namespace {

enum class SettingsPage { soundInput, keyboard };

std::optional<SettingsPage> pageFor(const QUrl& address) {
    const QByteArray text = address.toEncoded();
    if (text == QByteArray(SystemSettingsAddress::microphone.data(),
                           static_cast<qsizetype>(SystemSettingsAddress::microphone.size()))) {
        return SettingsPage::soundInput;
    }
    if (text == QByteArray(SystemSettingsAddress::keyboard.data(),
                           static_cast<qsizetype>(SystemSettingsAddress::keyboard.size()))) {
        return SettingsPage::keyboard;
    }
    return std::nullopt;
}

struct SettingsCommand {
    QString program;
    QStringList arguments;
};

std::optional<SettingsCommand> commandFor(SettingsPage page) {
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    if (desktops.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive)) {
        return SettingsCommand{
            QStringLiteral("gnome-control-center"),
            {page == SettingsPage::soundInput ? QStringLiteral("sound") : QStringLiteral("keyboard")}};
    }
    if (desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive)) {
        return SettingsCommand{QStringLiteral("systemsettings"),
                               {page == SettingsPage::soundInput ? QStringLiteral("kcm_pulseaudio")
                                                                 : QStringLiteral("kcm_keyboard")}};
    }
    return std::nullopt;
}

// Only the known addresses lead anywhere, and only to a fixed program with fixed arguments: an address is
// never handed to a generic opener, which would pass it on to whatever claims its scheme.
class DesktopSystemSettings final : public SystemSettings {
public:
    bool open(const QUrl& address) override {
        const auto page = pageFor(address);
        const auto command = page ? commandFor(*page) : std::nullopt;
        if (!command) {
            return false;
        }
        const QString program = QStandardPaths::findExecutable(command->program);
        return !program.isEmpty() && QProcess::startDetached(program, command->arguments);
    }
};

} // namespace

std::unique_ptr<SystemSettings> makeSystemSettings() {
    return std::make_unique<DesktopSystemSettings>();
}

} // namespace wordlark
