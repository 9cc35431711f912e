#include "platform/input_monitoring_access.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
} // namespace wordlark
