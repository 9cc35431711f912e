#include "views/scenes.h"
#include "views/view_harness.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStyleHints>
#include <cstdio>
#include <gtest/gtest.h>

// Writes a PNG of every registered scene, light and dark, into the folder given as the first argument, so
// that anyone can look at the screens. Run by ./dev screenshots under the test display.
int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Wordlark"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [scene name filter]\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const QString filter = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QPalette light = QGuiApplication::palette();
    int failures = 0;
    for (const auto& scene : wordlark::fakes::scenes()) {
        if (!filter.isEmpty() && !QString::fromStdString(scene.name).contains(filter)) {
            continue;
        }
        for (const bool dark : {false, true}) {
            QGuiApplication::setPalette(dark ? wordlark::fakes::darkPalette() : light);
            wordlark::fakes::ModelSet models;
            wordlark::fakes::ViewHarness harness;
            const QVariantMap properties = scene.prepare(models);
            if (harness.load(scene.view, properties, scene.size) == nullptr) {
                ++failures;
                continue;
            }
            if (scene.act) {
                scene.act(harness);
            }
            harness.settle(300);
            const QString file = folder.filePath(
                QStringLiteral("%1-%2.png").arg(QString::fromStdString(scene.name), dark ? "dark" : "light"));
            if (!harness.grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++failures;
                continue;
            }
            for (const auto& warning : harness.warnings()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(warning.toString()));
            }
            harness.clearWarnings();
            std::printf("%s\n", qPrintable(file));
        }
    }
    return failures == 0 ? 0 : 1;
}
