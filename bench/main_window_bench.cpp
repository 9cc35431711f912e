#include "shell/main_window.h"
#include "views/model_set.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_main_window";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* instance = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        }
        // Offscreen there is no OpenGL; software rendering draws the same scene.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QStandardPaths::setTestModeEnabled(true);
        QGuiApplication::setQuitOnLastWindowClosed(false);
        return new QGuiApplication(argc, argv);
    }();
    return *instance;
}

// A new main window's first show, from the call to its first frame drawn: the QML of the main view and the
// home screen loaded over the models, laid out and rendered.
void mainWindowFirstShow(benchmark::State& state) {
    application();
    wordlark::fakes::ModelSet models;
    for (auto _ : state) {
        wordlark::MainWindow window(wordlark::MainViewModels{*models.main, *models.recording, *models.history,
                                                             *models.vocabulary, *models.setup,
                                                             *models.loginItem, *models.speech,
                                                             *models.dictationKey, *models.menu},
                                    models.settings, {});
        bool drawn = false;
        QElapsedTimer clock;
        clock.start();
        window.show();
        QObject::connect(window.window(), &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
        while (!drawn && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::nanoseconds(clock.nsecsElapsed())).count());
        if (!drawn) {
            state.SkipWithError("no frame within five seconds");
            break;
        }
    }
}

BENCHMARK(mainWindowFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
