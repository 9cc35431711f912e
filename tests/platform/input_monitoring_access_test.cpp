#include "platform/input_monitoring_access.h"
#include "platform/linux/system.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wordlark {
namespace {

TEST(InputMonitoringAccess, DeniedWithoutAReadableKeyboard) {
    QTemporaryDir devices;
    EXPECT_FALSE(makeSystemInputMonitoringAccess(devices.path())->isGranted());
    EXPECT_FALSE(makeSystemInputMonitoringAccess(devices.filePath(QStringLiteral("missing")))->isGranted());

    // Readable, but not input devices: neither a plain file nor a character device without keys counts.
    QFile plain(devices.filePath(QStringLiteral("event0")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), devices.filePath(QStringLiteral("event1"))));
    const auto access = makeSystemInputMonitoringAccess(devices.path());
    EXPECT_FALSE(access->isGranted());
    EXPECT_FALSE(access->request());
}

// With WORDLARK_KEYBOARD_DEVICES set, the listed devices are judged, not the device folder: one that can be
// read is enough.
TEST(InputMonitoringAccess, JudgesTheListedDevicesWhenTheyAreNamed) {
    const QByteArray previous = qgetenv("WORDLARK_KEYBOARD_DEVICES");
    QTemporaryDir devices;
    const QString fifo = devices.filePath(QStringLiteral("keyboard"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString unreadable = devices.filePath(QStringLiteral("locked"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(unreadable).constData(), 0200), 0);
    const QString missing = devices.filePath(QStringLiteral("missing"));
    const QString empty = devices.filePath(QStringLiteral("empty"));

    const struct {
        QString listed;
        bool expected;
    } cases[] = {
        {fifo, true},
        {missing + ":" + fifo, true},
        {missing, false},
        {devices.path(), false},
        {unreadable, ::geteuid() == 0},
    };
    for (const auto& c : cases) {
        qputenv("WORDLARK_KEYBOARD_DEVICES", QFile::encodeName(c.listed));
        // The folder holds no keyboard at all: only the list can grant.
        EXPECT_EQ(makeSystemInputMonitoringAccess(empty)->isGranted(), c.expected) << c.listed.toStdString();
    }
    previous.isNull() ? qunsetenv("WORDLARK_KEYBOARD_DEVICES")
                      : qputenv("WORDLARK_KEYBOARD_DEVICES", previous);
}

} // namespace
} // namespace wordlark
