#include "platform/applications.h"

#include "platform/desktop_entry.h"
#include "platform/linux/system.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <set>

namespace wordlark {

namespace {

// The XDG data folders in the order their entries take precedence.
QStringList dataFolders() {
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
        home = QDir::homePath() + QStringLiteral("/.local/share");
    }
    QStringList folders{home};
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty()) {
        system = QStringLiteral("/usr/local/share:/usr/share");
    }
    for (const QString& folder : system.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder)) {
            folders += folder;
        }
    }
    return folders;
}

// Entries are small text files; anything larger is not one.
constexpr qint64 largestEntry = 256 * 1024;

// The file of an icon: the path it gives, or the icon of that name in the hicolor theme (where
// applications install theirs) at a size near the one shown, else among the folders' pixmaps. Empty when none
// is there.
QString findIcon(const QString& icon, const QStringList& folders) {
    if (icon.isEmpty()) {
        return {};
    }
    if (QDir::isAbsolutePath(icon)) {
        return QFileInfo(icon).isFile() ? icon : QString();
    }
    static const QStringList sizes{QStringLiteral("48x48"),   QStringLiteral("32x32"),
                                   QStringLiteral("64x64"),   QStringLiteral("scalable"),
                                   QStringLiteral("128x128"), QStringLiteral("256x256"),
                                   QStringLiteral("24x24")};
    static const QStringList types{QStringLiteral(".png"), QStringLiteral(".svg")};
    QStringList candidates;
    for (const QString& folder : folders) {
        for (const QString& size : sizes) {
            for (const QString& type : types) {
                candidates += folder + QStringLiteral("/icons/hicolor/") + size + QStringLiteral("/apps/") +
                              icon + type;
            }
        }
    }
    for (const QString& folder : folders) {
        for (const QString& type : types) {
            candidates += folder + QStringLiteral("/pixmaps/") + icon + type;
        }
    }
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return {};
}

class DesktopApplications final : public Applications {
public:
    std::vector<InstalledApplication> installed() const override {
        std::vector<InstalledApplication> applications;
        std::set<std::string> seen;
        for (const QString& data : dataFolders()) {
            const QDir folder(data + QStringLiteral("/applications"));
            QDirIterator files(folder.path(), {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                               QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
            while (files.hasNext()) {
                const QString path = files.next();
                const std::string id = DesktopEntry::fileId(folder.relativeFilePath(path).toStdString());
                // The first folder that has an id decides for it, even when its entry is hidden.
                if (!seen.insert(id).second) {
                    continue;
                }
                QFile file(path);
                if (file.size() > largestEntry || !file.open(QIODevice::ReadOnly)) {
                    continue;
                }
                const QByteArray text = file.readAll();
                auto application = DesktopEntry::parse(std::string_view(text.constData(), text.size()), id);
                if (!application) {
                    continue;
                }
                applications.push_back(std::move(*application));
            }
        }
        return applications;
    }

    std::string iconFile(const std::string& icon) const override {
        return findIcon(QString::fromStdString(icon), dataFolders()).toStdString();
    }
};

} // namespace

std::unique_ptr<Applications> makeSystemApplications() {
    return std::make_unique<DesktopApplications>();
}

} // namespace wordlark
