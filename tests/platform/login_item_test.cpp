/*
 * Checks the autostart entry of a login item by running the real implementation inside a temporary
 * folder. The fixture redirects HOME and XDG_CONFIG_HOME before the test body makes an item, so
 * the entry lands where entry() points and contents() can read it back. What an item reports
 * follows from the file and the environment: an entry written by the test itself is judged like
 * one that registerItem wrote.
 */
#include "platform/linux/system.h"
#include "platform/login_item.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

// Points HOME and XDG_CONFIG_HOME into a temporary folder for one test, and puts them back afterwards.
class LoginItemTest : public testing::Test {
protected:
    // The old values are read in the initialiser list, before the body overwrites them. Each test
    // gets a new fixture and with it an empty folder.
    LoginItemTest() : home_(qgetenv("HOME")), configHome_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", QFile::encodeName(folder.filePath(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    }
    ~LoginItemTest() override {
        qputenv("HOME", home_);
        // qgetenv gives a null array only for a variable that was not set. Putting that back with
        // qputenv would leave it set but empty.
        configHome_.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", configHome_);
    }

    // A missing file and an empty one both give an empty array, so absence is checked with
    // QFile::exists.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString entry() const {
        return folder.filePath(QStringLiteral("config/autostart/app.wordlark.Wordlark.desktop"));
    }

    QTemporaryDir folder;

private:
    QByteArray home_;
    QByteArray configHome_;
};

TEST_F(LoginItemTest, RegisteringWritesAnAutostartEntryThatMarksTheLaunch) {
    const auto item = makeSystemLoginItem(QStringLiteral("/usr/bin/wordlark"));
    EXPECT_EQ(item->status(), LoginItemStatus::notRegistered);

    item->registerItem();
    EXPECT_EQ(item->status(), LoginItemStatus::enabled);
    // Exec goes through env, which sets a variable that a launch by hand lacks.
    EXPECT_EQ(contents(entry()), QByteArray("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=Wordlark\n"
                                            "Exec=env WORDLARK_LAUNCHED_AT_LOGIN=1 \"/usr/bin/wordlark\"\n"
                                            "X-GNOME-Autostart-enabled=true\n"));
}

TEST_F(LoginItemTest, QuotesTheExecutableByTheDesktopEntryRules) {
    const auto item = makeSystemLoginItem(QStringLiteral("/opt/My Apps/w\"o`r$HOME\\d%u;lark"));
    item->registerItem();
    EXPECT_TRUE(contents(entry()).contains(
        R"(Exec=env WORDLARK_LAUNCHED_AT_LOGIN=1 "/opt/My Apps/w\\"o\\`r\\$HOME\\\\d%%u;lark")"
        "\n"));
}

TEST_F(LoginItemTest, RefusesExecutablesTheLineCannotCarry) {
    // env would take a path with = in it for another variable assignment, "wordlark" is no
    // absolute path, and a line break would end the Exec line early. A refusal must also leave no
    // file behind.
    for (const QString& executable : {QStringLiteral("/opt/a=b/wordlark"), QStringLiteral("wordlark"),
                                      QStringLiteral("/opt/two\nlines")}) {
        const auto item = makeSystemLoginItem(executable);
        EXPECT_THROW(item->registerItem(), LoginItemFailure) << executable.toStdString();
        EXPECT_FALSE(QFile::exists(entry()));
    }
}

TEST_F(LoginItemTest, UnregisteringRemovesTheEntryAndMayBeRepeated) {
    const auto item = makeSystemLoginItem(QStringLiteral("/usr/bin/wordlark"));
    item->registerItem();
    item->unregisterItem();
    EXPECT_FALSE(QFile::exists(entry()));
    EXPECT_EQ(item->status(), LoginItemStatus::notRegistered);
    EXPECT_NO_THROW(item->unregisterItem());
}

TEST_F(LoginItemTest, AnEntrySwitchedOffByTheDesktopCountsAsOff) {
    const auto item = makeSystemLoginItem(QStringLiteral("/usr/bin/wordlark"));
    for (const QByteArray& line :
         {QByteArray("Hidden=true"), QByteArray("X-GNOME-Autostart-enabled = false")}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(entry()).path()));
        // WriteOnly truncates, so the second round replaces the first entry. Its line has spaces
        // around the = and must be understood all the same.
        QFile file(entry());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nExec=wordlark\n" + line + "\n");
        file.close();
        EXPECT_EQ(item->status(), LoginItemStatus::notRegistered) << line.constData();
    }
}

TEST_F(LoginItemTest, WithoutXdgConfigHomeTheEntryGoesUnderHome) {
    qunsetenv("XDG_CONFIG_HOME");
    const auto item = makeSystemLoginItem(QStringLiteral("/usr/bin/wordlark"));
    item->registerItem();
    EXPECT_TRUE(QFile::exists(
        folder.filePath(QStringLiteral("home/.config/autostart/app.wordlark.Wordlark.desktop"))));
}

TEST_F(LoginItemTest, AFailedWriteIsReported) {
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("config"))));
    QFile blocker(folder.filePath(QStringLiteral("config/autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    const auto item = makeSystemLoginItem(QStringLiteral("/usr/bin/wordlark"));
    EXPECT_THROW(item->registerItem(), LoginItemFailure);
}

TEST_F(LoginItemTest, TheLaunchMarkIsTakenOutOfTheEnvironment) {
    qputenv(launchedAtLoginVariable, "1");
    // The first answer uses the mark up, so a second item in the same process says false. With the
    // variable gone, child processes do not inherit it either.
    EXPECT_TRUE(makeSystemLoginItem(QStringLiteral("/usr/bin/wordlark"))->launchedAsLoginItem());
    EXPECT_FALSE(qEnvironmentVariableIsSet(launchedAtLoginVariable));
    EXPECT_FALSE(makeSystemLoginItem(QStringLiteral("/usr/bin/wordlark"))->launchedAsLoginItem());
}

} // namespace
} // namespace wordlark
