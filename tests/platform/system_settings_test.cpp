/*
 * Checks which settings program and page an address opens on each desktop, without starting a real
 * one. The fixture puts scripts named like the programs into a temporary folder and makes that
 * folder the whole PATH; a started script writes its command line to a record file, which the
 * tests then read. PATH and XDG_CURRENT_DESKTOP are saved at construction and put back at the end,
 * since both belong to the whole process.
 */
#include "platform/linux/system.h"
#include "platform/system_settings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

// A desktop whose settings programs are scripts in a temporary PATH that write down their arguments.
class SystemSettingsTest : public testing::Test {
protected:
    SystemSettingsTest() : path_(qgetenv("PATH")), desktop_(qgetenv("XDG_CURRENT_DESKTOP")) {
        for (const char* program : {"gnome-control-center", "systemsettings"}) {
            QFile script(folder.filePath(QString::fromLatin1(program)));
            script.open(QIODevice::WriteOnly);
            // The script's $0 holds the path it was started by, so the tests compare only the end
            // of the line. It needs nothing from PATH itself: the shell is named by its full path
            // and echo is built into it.
            script.write("#!/bin/sh\necho \"$0 $*\" >\"" + QFile::encodeName(record()) + "\"\n");
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH is replaced, not extended, so the machine's own settings programs cannot be found,
        // and deleting a script makes its program absent.
        qputenv("PATH", QFile::encodeName(folder.path()));
    }
    ~SystemSettingsTest() override {
        qputenv("PATH", path_);
        // qgetenv gives a null array for an unset variable, which is told apart here from one that
        // was set but empty.
        desktop_.isNull() ? qunsetenv("XDG_CURRENT_DESKTOP") : qputenv("XDG_CURRENT_DESKTOP", desktop_);
    }

    QString record() const { return folder.filePath(QStringLiteral("opened")); }

    // The line the started program wrote, waiting for it a little since it runs detached.
    QByteArray opened() const {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            QFile file(record());
            // The shell creates the file before echo fills it, so an empty file means the line is
            // still to come. After five seconds the result is empty, and the callers' endsWith
            // checks fail.
            if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
                return file.readAll().trimmed();
            }
            QThread::msleep(20);
        }
        return {};
    }

    // The size is passed along because a string_view need not end in a NUL.
    static QUrl address(std::string_view text) { return QUrl(QString::fromUtf8(text.data(), text.size())); }

    QTemporaryDir folder;

private:
    QByteArray path_;
    QByteArray desktop_;
};

TEST_F(SystemSettingsTest, OpensTheClosestPageOfTheDesktop) {
    // XDG_CURRENT_DESKTOP can be a list parted by colons; in "ubuntu:GNOME" the second entry
    // decides.
    const struct {
        const char* desktop;
        std::string_view address;
        QByteArray command;
    } cases[] = {
        {"GNOME", SystemSettingsAddress::microphone, "gnome-control-center sound"},
        {"ubuntu:GNOME", SystemSettingsAddress::keyboard, "gnome-control-center keyboard"},
        {"KDE", SystemSettingsAddress::microphone, "systemsettings kcm_pulseaudio"},
        {"KDE", SystemSettingsAddress::keyboard, "systemsettings kcm_keyboard"},
    };
    for (const auto& c : cases) {
        // Without this, opened() could return the line of the case before at once.
        QFile::remove(record());
        qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        EXPECT_TRUE(makeSystemSettings()->open(address(c.address))) << c.desktop;
        EXPECT_TRUE(opened().endsWith(c.command)) << c.desktop << " " << c.command.constData();
    }
}

TEST_F(SystemSettingsTest, OpensNothingWhereTheDesktopHasNoPlace) {
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    const auto settings = makeSystemSettings();
    EXPECT_FALSE(settings->open(address(SystemSettingsAddress::inputMonitoring)));
    EXPECT_FALSE(settings->open(address(SystemSettingsAddress::accessibility)));
    EXPECT_FALSE(settings->open(QUrl(QStringLiteral("https://example.com/"))));
    EXPECT_FALSE(settings->open(QUrl(QStringLiteral("x-apple.systempreferences:com.apple.other"))));
    // The same object is asked again after the variable changes, so the desktop has to be read at
    // each open and not once when the object is made.
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    EXPECT_FALSE(settings->open(address(SystemSettingsAddress::microphone)));
    // GNOME has a keyboard page, as the test above shows; here it is the missing program alone
    // that makes open return false.
    QFile::remove(folder.filePath(QStringLiteral("gnome-control-center")));
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    EXPECT_FALSE(settings->open(address(SystemSettingsAddress::keyboard)));
    EXPECT_FALSE(QFile::exists(record()));
}

TEST_F(SystemSettingsTest, PermissionsWithoutAPageOpenTheProgramsOwnHelp) {
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    std::vector<PermissionHelp> shown;
    // With this callback the two permission addresses count as opened; without it, in the test
    // above, the same addresses return false on the same desktop.
    const auto settings = makeSystemSettings([&](PermissionHelp help) { shown.push_back(help); });
    EXPECT_TRUE(settings->open(address(SystemSettingsAddress::inputMonitoring)));
    EXPECT_TRUE(settings->open(address(SystemSettingsAddress::accessibility)));
    EXPECT_EQ(shown,
              (std::vector<PermissionHelp>{PermissionHelp::inputMonitoring, PermissionHelp::accessibility}));
    // The other addresses still go to the desktop, or nowhere.
    EXPECT_FALSE(settings->open(QUrl(QStringLiteral("x-apple.systempreferences:com.apple.other"))));
    EXPECT_TRUE(settings->open(address(SystemSettingsAddress::microphone)));
    EXPECT_TRUE(opened().endsWith("gnome-control-center sound"));
    // Still two: the microphone page went to the desktop's program and not to the callback.
    EXPECT_EQ(shown.size(), 2u);
}

} // namespace
} // namespace wordlark
