#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The island's window on the test session's virtual display, where the X server itself tells who has the
// keyboard focus and which window the pointer's input goes to. The window system is chosen once per
// process, hence a test program of its own; outside the session (listing the tests) it runs offscreen.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const QByteArray display = qgetenv("WORDLARK_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", QByteArray("xcb"));
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    // Xvfb offers no accelerated drawing.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName("Wordlark");
    return RUN_ALL_TESTS();
}
