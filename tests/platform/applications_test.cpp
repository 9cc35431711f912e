/*
 * Builds small trees of desktop entries and icons in a temporary folder and checks what the
 * system's application list makes of them. The fixture points the XDG variables at three data
 * folders, in falling priority: home, local, system. Tests write files below these and then ask
 * for the installed applications or for an icon's file. Nothing from the real machine's data
 * folders should show up in the results.
 */
#include "platform/applications.h"
#include "platform/linux/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

// XDG_DATA_HOME and XDG_DATA_DIRS point into a temporary folder for one test and are put back afterwards.
class ApplicationsTest : public testing::Test {
protected:
    // The old values are saved before the body overwrites them. The three folders are only named
    // here, not created, so they exist only once a test writes below them.
    ApplicationsTest() : home_(qgetenv("XDG_DATA_HOME")), dirs_(qgetenv("XDG_DATA_DIRS")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName(folder.filePath(QStringLiteral("local")) + QLatin1Char(':') +
                                  folder.filePath(QStringLiteral("system"))));
    }
    ~ApplicationsTest() override {
        // A null array means the variable was not set, and it is then removed again. Setting it to
        // an empty value would be a different state.
        home_.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", home_);
        dirs_.isNull() ? qunsetenv("XDG_DATA_DIRS") : qputenv("XDG_DATA_DIRS", dirs_);
    }

    // Creates the parent folders as needed. The file is closed when it goes out of scope, so its
    // text is on disk before the test reads it. A failed ASSERT leaves only this helper, and the
    // test goes on.
    void write(const QString& path, const QByteArray& text) {
        const QString full = folder.filePath(path);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static QByteArray entry(const QByteArray& keys) { return "[Desktop Entry]\nType=Application\n" + keys; }

    // Sorted by identifier, so the tests do not depend on the order in which folders are read. A
    // new applications object is made on each call, after the test has written its files.
    std::vector<InstalledApplication> installed() const {
        auto applications = makeSystemApplications()->installed();
        std::sort(applications.begin(), applications.end(),
                  [](const auto& a, const auto& b) { return a.identifier < b.identifier; });
        return applications;
    }

    QTemporaryDir folder;

private:
    QByteArray home_;
    QByteArray dirs_;
};

TEST_F(ApplicationsTest, ReadsEveryDataFolderWithTheFirstEntryOfAnIdDeciding) {
    write("system/applications/org.example.Editor.desktop", entry("Name=Editor\n"));
    write("system/applications/org.example.Mail.desktop", entry("Name=Mail\n"));
    write("system/applications/org.example.Gone.desktop", entry("Name=Gone\n"));
    write("system/applications/kde/org.kde.dolphin.desktop",
          entry("Name=Dolphin\nIcon=system-file-manager\n"));
    // The user's copies rename one application and hide another; a local one shadows a system one.
    write("home/applications/org.example.Editor.desktop", entry("Name=My Editor\n"));
    write("home/applications/org.example.Gone.desktop", entry("Name=Gone\nHidden=true\n"));
    write("local/applications/org.example.Mail.desktop", entry("Name=Local Mail\nStartupWMClass=mail\n"));
    write("system/applications/readme.txt", "not an entry");

    // Shadowing goes by the file id, not by the final identifier: the local Mail entry hides the
    // system one although StartupWMClass renames it to mail. A hidden entry decides as well, so
    // Gone does not come back from the system folder. The subfolder kde becomes part of the
    // identifier.
    EXPECT_EQ(installed(), (std::vector<InstalledApplication>{
                               {"kde-org.kde.dolphin", "Dolphin", "system-file-manager", true},
                               {"mail", "Local Mail", "", true},
                               {"org.example.Editor", "My Editor", "", true},
                           }));
}

TEST_F(ApplicationsTest, FindsTheIconFileOfAPathOrOfAThemeName) {
    write("own.png", "png");
    write("system/icons/hicolor/256x256/apps/org.example.Big.png", "png");
    write("system/icons/hicolor/48x48/apps/org.example.Big.png", "png");
    write("local/icons/hicolor/scalable/apps/org.example.Vector.svg", "svg");
    write("system/pixmaps/old.png", "png");
    const auto applications = makeSystemApplications();
    const auto file = [&](const QString& path) {
        return folder.filePath(path).toStdString();
    };

    // An absolute path is given back only if the file exists. For a theme name, the 48x48 file is
    // preferred to the 256x256 one, a scalable file also serves, and pixmaps holds icons outside
    // the theme. No match gives an empty string.
    const struct {
        std::string icon;
        std::string file;
    } cases[] = {
        {file("own.png"), file("own.png")},
        {file("none.png"), ""},
        {"org.example.Big", file("system/icons/hicolor/48x48/apps/org.example.Big.png")},
        {"org.example.Vector", file("local/icons/hicolor/scalable/apps/org.example.Vector.svg")},
        {"old", file("system/pixmaps/old.png")},
        {"not-installed", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(applications->iconFile(c.icon), c.file) << c.icon;
    }
}

TEST_F(ApplicationsTest, NoFoldersMeansNoApplications) {
    EXPECT_TRUE(installed().empty());
}

} // namespace
} // namespace wordlark
