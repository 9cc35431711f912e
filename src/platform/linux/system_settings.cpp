/*
 * Turns a settings address into either a call of the help callback or the start of the desktop's
 * settings program. open() tries helpFor first, then pageFor, and passes the page to commandFor,
 * which picks program and argument by desktop. Each of these answers an empty optional for what it
 * does not know, and open() reports that as false. Nothing is remembered between calls: the
 * desktop and the program's path are looked up each time.
 */
#include "platform/system_settings.h"

#include "platform/linux/system.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

namespace wordlark {

namespace {

enum class SettingsPage { soundInput, keyboard };

// The whole encoded address has to match byte for byte, so a known address with an added query or
// fragment counts as unknown.
bool isAddress(const QUrl& address, std::string_view expected) {
    return address.toEncoded() == QByteArray(expected.data(), static_cast<qsizetype>(expected.size()));
}

std::optional<SettingsPage> pageFor(const QUrl& address) {
    if (isAddress(address, SystemSettingsAddress::microphone)) {
        return SettingsPage::soundInput;
    }
    if (isAddress(address, SystemSettingsAddress::keyboard)) {
        return SettingsPage::keyboard;
    }
    return std::nullopt;
}

std::optional<PermissionHelp> helpFor(const QUrl& address) {
    if (isAddress(address, SystemSettingsAddress::inputMonitoring)) {
        return PermissionHelp::inputMonitoring;
    }
    if (isAddress(address, SystemSettingsAddress::accessibility)) {
        return PermissionHelp::accessibility;
    }
    return std::nullopt;
}

struct SettingsCommand {
    QString program;
    QStringList arguments;
};

std::optional<SettingsCommand> commandFor(SettingsPage page) {
    // The variable is a list: "ubuntu:GNOME" splits into two entries and the second one matches.
    // Entries are compared whole, ignoring case. When it is unset nothing matches and there is no
    // command.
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
    explicit DesktopSystemSettings(std::function<void(PermissionHelp)> showHelp)
        : showHelp_(std::move(showHelp)) {}

    bool open(const QUrl& address) override {
        if (const auto help = helpFor(address)) {
            // A help address ends here even without a callback; it does not go on to the settings
            // programs.
            if (!showHelp_) {
                return false;
            }
            showHelp_(*help);
            return true;
        }
        const auto page = pageFor(address);
        const auto command = page ? commandFor(*page) : std::nullopt;
        if (!command) {
            return false;
        }
        const QString program = QStandardPaths::findExecutable(command->program);
        // An empty path means the program is not installed. Started detached, the settings window
        // outlives this program; true says only that the process started, not that it showed the
        // page.
        return !program.isEmpty() && QProcess::startDetached(program, command->arguments);
    }

private:
    std::function<void(PermissionHelp)> showHelp_;
};

} // namespace

std::unique_ptr<SystemSettings> makeSystemSettings(std::function<void(PermissionHelp)> showHelp) {
    return std::make_unique<DesktopSystemSettings>(std::move(showHelp));
}

} // namespace wordlark
