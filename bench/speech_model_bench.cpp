// The built-in recogniser on an empty model of the tiny model's dimensions (no weights: what it hears is
// not predictable and its weights take no memory until written, so the memory figures show the working
// memory, not a real model's weights). Prints medians of five runs and ends with status 1 when a goal is
// missed. Run under tests/support/with-services, which provides the Korean speech file.
#include "platform/linux/system.h"
#include "process_footprint.h"
#include "support/fake_log.h"
#include "support/tiny_whisper_model.h"
#include "support/wait_for.h"
#include "transcription/built_in_recognizer.h"
#include "transcription/speech_transcription.h"
#include "transcription/whisper_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace wordlark {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int runs = 5;

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The median wall time of `work` in milliseconds.
double timed(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

double rssMiB() {
    return static_cast<double>(bench::statusField("/proc/self/status", "VmRSS").value_or(0)) / 1024;
}

int run() {
    const fs::path speech = qEnvironmentVariable("WORDLARK_TEST_SPEECH").toStdString();
    if (speech.empty()) {
        std::fprintf(stderr,
                     "bench_speech_model: needs the speech file: run it under tests/support/with-services\n");
        return 2;
    }
    QTemporaryDir dir;
    const fs::path model = fs::path(dir.path().toStdString()) / "ggml-tiny-test.bin";
    fakes::writeTinyWhisperModel(model);
    fakes::FakeLog log;
    const int cores = std::max(1, QThread::idealThreadCount());
    std::printf("the built-in recogniser on the empty tiny model, %d cores, medians of %d runs:\n", cores,
                runs);

    const double before = rssMiB();
    const std::atomic<bool> keepGoing{false};
    const double load = timed([&] { WhisperModel::load(model, keepGoing); });
    std::printf("  loading the model                         %7.1f ms\n", load);

    BuiltInRecognizerSettings settings{{[&]() -> std::optional<fs::path> { return model; },
                                        [] {
                                            return false;
                                        }},
                                       [] { return std::chrono::milliseconds(10min); },
                                       [] { return std::nullopt; },
                                       cores,
                                       {},
                                       trimFreedMemory};
    auto recognizer = std::make_unique<BuiltInRecognizer>(settings, log);
    const auto release = [&] {
        recognizer = std::make_unique<BuiltInRecognizer>(settings, log);
    };
    const double ready = timed([&] {
        release();
        QSignalSpy loaded(recognizer.get(), &BuiltInRecognizer::loadEnded);
        recognizer->warmUp();
        loaded.wait(30'000);
    });
    std::printf("  recording start to model ready            %7.1f ms\n", ready);

    const auto hear = [&](std::optional<std::vector<std::string>> terms) {
        fakes::waitFor(SpeechTranscription::transcribe(*recognizer, log, speech, "ko-KR", std::move(terms)));
    };
    const std::vector<std::string> terms{"Claude", "GitHub", "tmux"};
    const double cold = timed([&] {
        release();
        hear(std::nullopt);
    });
    const double warm = timed([&] { hear(std::nullopt); });
    const double both = timed([&] { hear(terms); });
    std::printf("  stop to transcript, 5.6 s of speech:\n");
    std::printf("    model cold (loaded after the stop)      %7.1f ms\n", cold);
    std::printf("    model warm                              %7.1f ms\n", warm);
    std::printf("    warm, main and second recogniser        %7.1f ms\n", both);

    const double loaded = rssMiB();
    recognizer.reset();
    trimFreedMemory();
    const double after = rssMiB();
    std::printf(
        "  RSS before loading %.1f MB, with the model loaded after hearings %.1f MB, released %.1f MB\n",
        before, loaded, after);
    // Released, the model's weights and the hearings' working memory go back to the system.
    const bool returned = after < before + 16;
    std::printf("  memory returned on release (within 16 MB) %s\n", returned ? "ok" : "MISSED");
    return returned ? 0 : 1;
}

} // namespace
} // namespace wordlark

// The options ./dev bench gives every Google Benchmark program do not apply: this benchmark runs once.
int main(int argc, char** argv) {
    wordlark::mapLargeAllocations();
    QCoreApplication application(argc, argv);
    return wordlark::run();
}
