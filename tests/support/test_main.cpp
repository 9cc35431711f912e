#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every test program runs inside an application object, without a display unless it asks for the X
// platform (then on the X test display, never the user's own), and with Qt's test paths so that nothing
// touches the user's own data or settings.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    } else if (qEnvironmentVariable("QT_QPA_PLATFORM") == QStringLiteral("xcb")) {
        qputenv("DISPLAY", qgetenv("WORDLARK_TEST_DISPLAY"));
    }
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName("Wordlark");
    return RUN_ALL_TESTS();
}
