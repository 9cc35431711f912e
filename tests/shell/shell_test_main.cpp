#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The shell's tests run inside a widget application, as the tray needs one; otherwise as every test program:
// without a display, with Qt's test paths.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Wordlark");
    return RUN_ALL_TESTS();
}
