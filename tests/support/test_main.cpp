#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every test program runs inside an application object, without a display, and with Qt's test paths so
// that nothing touches the user's own data or settings.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName("Wordlark");
    return RUN_ALL_TESTS();
}
