/*
 * Times microphone start-up by hand: each iteration starts the same recorder, pumps the Qt event
 * loop until the level callback sets a flag or five seconds pass, reports the elapsed time and
 * stops the recorder.
 */
#include "recording/microphone_recorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

QCoreApplication& application() {
    // Qt keeps references to argc and argv, so they must live as long as the application object.
    static int argc = 1;
    static char name[] = "bench_capture_start";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// From start() being called to the first 2048-frame buffer reaching the level callback, on the default
// input. Run under tests/support/with-services for its virtual microphone.
void captureStart(benchmark::State& state) {
    application();
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        state.SkipWithError("no PULSE_SERVER: run under tests/support/with-services");
        return;
    }
    wordlark::MicrophoneRecorder recorder;
    for (auto _ : state) {
        // The level callback refers to this local, so the recorder has to be stopped before the
        // iteration ends.
        std::atomic<bool> arrived = false;
        QElapsedTimer clock;
        clock.start();
        recorder.start(
            std::nullopt, std::nullopt, [&](float) { arrived = true; }, [] {});
        while (!arrived && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // Taken before stop(), so stopping is not counted; manual time is given in seconds.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::nanoseconds(clock.nsecsElapsed())).count());
        recorder.stop();
        if (!arrived) {
            state.SkipWithError("no buffer within five seconds");
            break;
        }
    }
}

BENCHMARK(captureStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
