/*
 * Keeps the choice to start at login as one desktop entry in the user's autostart folder, with no
 * other record. Registering writes the file, unregistering deletes it, and status reads it afresh,
 * so changes made by other programs are seen. The entry starts the executable through env with a
 * marker variable set; the constructor of that later run picks the marker up, and
 * launchedAsLoginItem reports it.
 */
#include "platform/login_item.h"

#include "platform/app_identifier.h"
#include "platform/linux/system.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>

namespace wordlark {

namespace {

QString autostartFolder() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG base directory rules have relative paths ignored, so such a value falls back to
    // ~/.config just as an unset one does.
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome)) {
        configHome = QDir::homePath() + QStringLiteral("/.config");
    }
    return configHome + QStringLiteral("/autostart");
}

// Writing, reading and deleting all use this path. If the identifier changed, an entry written
// under the former one would stay in place, unseen by status and unregisterItem.
QString entryPath() {
    return autostartFolder() + QLatin1Char('/') +
           QString::fromUtf8(appIdentifier.data(), appIdentifier.size()) + QStringLiteral(".desktop");
}

// One argument of an Exec line: quoted, with the characters the quoting reserves escaped and "%" doubled
// so that it is not read as a field code; then escaped as a Desktop Entry string value.
QString execArgument(const QString& argument) {
    // Two passes, and their order matters. /opt/a$b first becomes "/opt/a\$b" with the quotes,
    // then "/opt/a\\$b"; a reader undoes the string escaping before the quoting. A single
    // backslash in the path therefore ends up as four.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        } else if (c == QLatin1Char('%')) {
            quoted += QLatin1Char('%');
        }
        quoted += c;
    }
    quoted += QLatin1Char('"');
    QString value;
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\')) {
            value += QStringLiteral("\\\\");
        } else {
            value += c;
        }
    }
    return value;
}

class AutostartLoginItem final : public LoginItem {
public:
    explicit AutostartLoginItem(QString executable)
        : executable_(std::move(executable)),
          launchedAtLogin_(qgetenv(launchedAtLoginVariable) == QByteArrayLiteral("1")) {
        // The marker is removed once it has been read, so that programs started from here do not
        // inherit it. A second instance in the same process would find it gone and report false.
        qunsetenv(launchedAtLoginVariable);
    }

    LoginItemStatus status() const override {
        QFile file(entryPath());
        // A file that exists but cannot be opened counts as not registered, the same as a missing
        // one.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return LoginItemStatus::notRegistered;
        }
        QTextStream lines(&file);
        bool inMainGroup = false;
        while (!lines.atEnd()) {
            const QString line = lines.readLine().trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                // Keys in other groups, such as "[Desktop Action New]", say nothing about
                // autostart, so each header switches the reading on or off.
                inMainGroup = line == QStringLiteral("[Desktop Entry]");
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (!inMainGroup || equals < 0) {
                continue;
            }
            const QString key = line.left(equals).trimmed();
            const QString value = line.mid(equals + 1).trimmed();
            // Desktops may turn an entry off by marking it rather than deleting it, so the file's
            // existence is not enough. Either mark decides at once; an entry with neither counts
            // as enabled.
            if ((key == QStringLiteral("Hidden") && value == QStringLiteral("true")) ||
                (key == QStringLiteral("X-GNOME-Autostart-enabled") && value == QStringLiteral("false"))) {
                return LoginItemStatus::notRegistered;
            }
        }
        return LoginItemStatus::enabled;
    }

    // An existing entry is replaced whole, which also lifts a mark that had turned it off. Each
    // failure is thrown as LoginItemFailure, and a path that cannot be expressed is refused before
    // the disk is touched.
    void registerItem() override {
        // env takes every argument with "=" for a variable, and control characters have no place in a line.
        if (!QDir::isAbsolutePath(executable_) || executable_.contains(QLatin1Char('=')) ||
            std::any_of(executable_.begin(), executable_.end(), [](QChar c) { return c.unicode() < 0x20; })) {
            throw LoginItemFailure("실행 파일 경로를 자동 시작 항목에 쓸 수 없다: " +
                                   executable_.toStdString());
        }
        const QString folder = autostartFolder();
        if (!QDir().mkpath(folder)) {
            throw LoginItemFailure("자동 시작 폴더를 만들지 못했다: " + folder.toStdString());
        }
        QSaveFile file(entryPath());
        if (!file.open(QIODevice::WriteOnly)) {
            throw LoginItemFailure(file.errorString().toStdString());
        }
        const QString entry = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=Wordlark\n"
                                             "Exec=env %1=1 %2\n"
                                             "X-GNOME-Autostart-enabled=true\n")
                                  .arg(QLatin1String(launchedAtLoginVariable), execArgument(executable_));
        // The result is not checked here because QSaveFile remembers a failed write: commit then
        // returns false and leaves the former entry in place.
        file.write(entry.toUtf8());
        if (!file.commit()) {
            throw LoginItemFailure(file.errorString().toStdString());
        }
    }

    void unregisterItem() override {
        QFile file(entryPath());
        // A missing file is already the wanted state, so unregistering twice does not throw.
        if (file.exists() && !file.remove()) {
            throw LoginItemFailure(file.errorString().toStdString());
        }
    }

    bool launchedAsLoginItem() const override { return launchedAtLogin_; }

private:
    QString executable_;
    bool launchedAtLogin_;
};

} // namespace

std::unique_ptr<LoginItem> makeSystemLoginItem(const QString& executable) {
    return std::make_unique<AutostartLoginItem>(executable);
}

} // namespace wordlark
