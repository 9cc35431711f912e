// Many dictations in a row through the dictation controller, with the real recorder on the test services'
// virtual microphone (a tone played into it), the real transcription over a whisper-cli stand-in and the real
// Anthropic client against a local HTTP server: what the process holds after the run is compared with what it
// held after a warm-up. The key is kept in memory there; the system keychain's reads, which leak inside
// QtKeychain and libsecret, are measured apart. Run under tests/support/with-services; prints its figures and
// ends with status 1 when a goal is missed or a dictation went wrong.

#include "app/dictation/dictation_pipeline.h"
#include "app/dictation/recording_model.h"
#include "platform/audio_inputs.h"
#include "platform/linux/system.h"
#include "process_footprint.h"
#include "recording/microphone_recorder.h"
#include "summary/agent_process.h"
#include "summary/summary_route.h"
#include "support/fake_key_events.h"
#include "support/fake_keychain.h"
#include "support/fake_pasteboard.h"
#include "support/fake_permissions.h"
#include "support/fake_settings_store.h"
#include "support/fake_whisper.h"
#include "support/fake_workspace.h"
#include "support/local_http_server.h"
#include "support/wait_for.h"
#include "transcription/speech_transcription.h"
#include "transcription/whisper_recognizer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace wordlark {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Settles what the first dictations set up.
constexpr int warmUpDictations = 50;
constexpr int soakDictations = 500;
// After the first buffer: long enough for a few more at 48 kHz, short enough for the run to take minutes.
constexpr auto speaking = 300ms;
constexpr long rssGrowthGoalKiB = 1024;
// As many as 500 dictations make: each reads the key twice.
constexpr int keychainReads = 1000;

const QByteArray polishedAnswer =
    R"({"content":[{"type":"text","text":"오늘 회의는 세 시에 Claude와 함께 시작합니다."}],"stop_reason":"end_turn"})";

// Counts the lines instead of keeping them, so that the log itself does not grow over the run.
class CountingLog final : public Log {
public:
    void write(std::string_view category, LogLevel level, std::string_view message) override {
        ++lines;
        if (level == LogLevel::error) {
            ++errors;
            lastError = std::string(category) + ": " + std::string(message);
        }
    }

    long lines = 0;
    long errors = 0;
    std::string lastError;
};

// A 440 Hz tone, endless, in 32-bit float mono samples at 48 kHz.
class Tone final : public QIODevice {
public:
    Tone() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 48000 * sizeof(float); }

protected:
    qint64 readData(char* data, qint64 size) override {
        const qint64 samples = size / static_cast<qint64>(sizeof(float));
        for (qint64 i = 0; i < samples; ++i) {
            const double seconds = static_cast<double>(frame_) / 48000;
            const auto sample = static_cast<float>(0.3 * std::sin(2 * 3.14159265358979 * 440 * seconds));
            std::memcpy(data + i * static_cast<qint64>(sizeof(float)), &sample, sizeof sample);
            frame_ = (frame_ + 1) % 48000;
        }
        return samples * static_cast<qint64>(sizeof(float));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int frame_ = 0;
};

// Plays the tone into the test services' speaker, whose monitor is the virtual microphone: the dictations
// hear something, so that the level meter moves.
class Speaker {
public:
    Speaker() {
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Float);
        sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        sink_->start(&tone_);
    }

private:
    Tone tone_;
    std::unique_ptr<QAudioSink> sink_;
};

struct Footprint {
    // Resident memory in its three kinds: the process's own (anonymous) memory, which a leak makes grow;
    // pages of mapped files, mostly libraries' code read in as paths run for the first time; and the sound
    // server's shared-memory pool, mapped into every client and filled as audio blocks pass through it.
    long anonymousKiB = 0;
    long fileKiB = 0;
    long sharedKiB = 0;
    // What the allocator has handed out and not got back: unlike RSS, not blurred by freed memory it keeps.
    long heapKiB = 0;
    int descriptors = 0;
    int threads = 0;
    int children = 0;
};

Footprint measure() {
    // Objects let go of during the last dictation are deleted before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {bench::statusField("/proc/self/status", "RssAnon").value_or(-1),
            bench::statusField("/proc/self/status", "RssFile").value_or(-1),
            bench::statusField("/proc/self/status", "RssShmem").value_or(-1),
            static_cast<long>(mallinfo2().uordblks / 1024),
            bench::entriesIn("/proc/self/fd"),
            bench::entriesIn("/proc/self/task"),
            bench::childrenOf(getpid())};
}

// Runs the event loop until `done` holds, checked whenever `signal` fires, or until `limit` has passed.
template <typename Signal, typename Done>
bool runUntil(const RecordingModel& model, Signal signal, Done done, std::chrono::milliseconds limit) {
    if (done()) {
        return true;
    }
    QEventLoop loop;
    // A timer of its own rather than a single shot, which would live on until its time came.
    QTimer timeout;
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(limit);
    QObject::connect(&model, signal, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    loop.exec();
    return done();
}

void runFor(std::chrono::milliseconds length) {
    QEventLoop loop;
    QTimer timeout;
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(length);
    loop.exec();
}

// Everything one dictation reaches, in a temporary home and runtime folder of its own.
class Rig {
public:
    Rig() {
        // The controller clears its private temporary folder at creation: it must not be a real user's.
        fs::permissions(runtime_.path().toStdString(), fs::perms::owner_all, fs::perm_options::replace);
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
        qputenv("ANTHROPIC_BASE_URL", server_.base().toUtf8());
        whisper_.install("printf '%s\\n' '오늘 회의는 세 시에 클로드와 함께 시작합니다'",
                         "printf '%s\\n' '오늘 회의는 세 시에 Claude와 함께 시작합니다'");
        whisper_.addModel("small");
        settings_.values.insert(QStringLiteral("summaryOn"), true);
        settings_.values.insert(QStringLiteral("summaryBilling"), QStringLiteral("creditOnly"));
        settings_.values.insert(QStringLiteral("summaryModel"), QStringLiteral("claude-haiku-5-5"));
        keychain_
            .items[{QStringLiteral("app.wordlark.Wordlark"), APIKeyStore::account(SummaryProvider::claude)}] =
            "sk-ant-soak";

        recognizer_ = std::make_unique<WhisperRecognizer>(
            WhisperSettings{whisper_.command(), whisper_.modelSource(), std::chrono::seconds(20), 0});
        AgentSettings agents = AgentSettings::system();
        agents.home = whisper_.home().string();
        clients_ = makeSummaryClients(log_, std::move(agents));
        model_ = std::make_unique<RecordingModel>(
            RecordingPorts{settings_, *microphone_, *inputs_, recorder_, keys_, pasteboard_, workspace_,
                           keyEvents_, inputMonitoring_, log_},
            DictationServices{[this](fs::path recording, std::string locale,
                                     std::optional<std::vector<std::string>> terms) {
                                  return SpeechTranscription::transcribe(*recognizer_, log_,
                                                                         std::move(recording),
                                                                         std::move(locale), std::move(terms));
                              },
                              [this](SummaryRequest request, SummaryModel model, SummaryRoute route,
                                     std::optional<std::string> key, std::vector<std::string> terms) {
                                  return runSummaryRoute(clients_, log_, std::move(request), model, route,
                                                         std::move(key), std::move(terms));
                              }},
            RecordingOptions{[this] { return fs::path(runtime_.path().toStdString()) / "recordings"; },
                             [] { return std::chrono::system_clock::now(); }, 250ms,
                             [this] {
                                 return fs::path(runtime_.path().toStdString()) / "private";
                             }});
        model_->vocabulary = [] {
            return std::vector<VocabularyEntry>{{"Claude", {"클로드"}}, {"GitHub", {"깃허브"}}};
        };
        model_->outcomeListeners = {[this](const Outcome& outcome) {
            outcomes_.push_back(outcome);
        }};
        model_->startMonitoring();
    }

    // Press fn, speak, press again, and wait for the polished text. Gives what went wrong, or nothing.
    std::string dictate() {
        outcomes_.clear();
        server_.requests.clear();
        server_.reply(200, polishedAnswer);
        keyEvents_.pressFn();
        const auto phaseIs = [this](RecordingPhase phase) {
            return [this, phase] {
                return model_->phase() == phase;
            };
        };
        if (!runUntil(*model_, &RecordingModel::phaseChanged, phaseIs(RecordingPhase::recording), 10s)) {
            return "the recording did not start" + problem();
        }
        // From the first buffer on: on a busy machine the capture may take longer to start than to speak.
        const auto heard = [this] {
            return std::ranges::any_of(model_->levels(), [](float level) { return level > 0; });
        };
        if (!runUntil(*model_, &RecordingModel::levelsChanged, heard, 10s)) {
            return "the microphone delivered nothing" + problem();
        }
        runFor(speaking);
        keyEvents_.pressFn();
        if (!runUntil(*model_, &RecordingModel::phaseChanged, phaseIs(RecordingPhase::idle), 60s)) {
            return "the dictation did not end";
        }
        if (outcomes_.size() != 2 || outcomes_.back().kind != Outcome::Kind::summary) {
            return "no polished text" + problem();
        }
        if (server_.requests.size() != 1) {
            return std::to_string(server_.requests.size()) + " requests reached the server";
        }
        return {};
    }

    const CountingLog& log() const { return log_; }

private:
    std::string problem() const {
        std::string what;
        if (!outcomes_.empty() && outcomes_.back().kind == Outcome::Kind::problem) {
            what += " (problem " + std::to_string(static_cast<int>(outcomes_.back().cause)) + ")";
        }
        if (!log_.lastError.empty()) {
            what += " (last error: " + log_.lastError + ")";
        }
        return what;
    }

    Speaker speaker_;
    QTemporaryDir runtime_;
    fakes::LocalHttpServer server_;
    fakes::FakeWhisper whisper_;
    CountingLog log_;
    fakes::FakeSettingsStore settings_;
    std::unique_ptr<MicrophoneAccessPort> microphone_ = makeSystemMicrophoneAccess();
    std::unique_ptr<AudioInputsPort> inputs_ = makeSystemAudioInputs();
    MicrophoneRecorder recorder_;
    fakes::FakeKeychain keychain_;
    APIKeyStore keys_{keychain_};
    fakes::FakePasteboard pasteboard_;
    fakes::FakeWorkspace workspace_;
    fakes::FakeKeyEvents keyEvents_;
    fakes::FakeInputMonitoringAccess inputMonitoring_;
    std::unique_ptr<WhisperRecognizer> recognizer_;
    SummaryClients clients_;
    std::unique_ptr<RecordingModel> model_;
    std::vector<Outcome> outcomes_;
};

// One line of the table: the figure before and after, its growth, and whether the growth is within `goal`.
bool row(const char* what, long before, long after, long goal) {
    const long growth = after - before;
    const bool met = growth <= goal;
    std::printf("  %-22s %10ld %10ld %+10ld   <= %-6ld %s\n", what, before, after, growth, goal,
                met ? "ok" : "MISSED");
    return met;
}

// The growth of the heap in use over `keychainReads` reads of a key through the test session's Secret
// Service, after a few to warm up; none when a read did not give the key back. Throws what the key store
// throws.
std::optional<long> keychainGrowthKiB() {
    const std::unique_ptr<Keychain> keychain = makeSystemKeychain();
    APIKeyStore keys(*keychain);
    const std::string key = "sk-ant-soak";
    fakes::waitFor(keys.save(key, SummaryProvider::claude));
    const auto read = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (fakes::waitFor(keys.read(SummaryProvider::claude)) != key) {
                return false;
            }
        }
        return true;
    };
    if (!read(20)) {
        return std::nullopt;
    }
    const long before = measure().heapKiB;
    if (!read(keychainReads)) {
        return std::nullopt;
    }
    return measure().heapKiB - before;
}

int run() {
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER") || qEnvironmentVariableIsEmpty("WORDLARK_TEST_KEYRING")) {
        std::fprintf(stderr, "bench_soak: needs the virtual microphone and the keyring: run it under "
                             "tests/support/with-services\n");
        return 1;
    }
    Rig rig;
    int failures = 0;
    const auto dictations = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::string failure = rig.dictate();
            if (!failure.empty()) {
                if (++failures <= 5) {
                    std::fprintf(stderr, "bench_soak: dictation %d: %s\n", i + 1, failure.c_str());
                }
            }
        }
    };
    dictations(warmUpDictations);
    const Footprint before = measure();
    QElapsedTimer clock;
    clock.start();
    dictations(soakDictations);
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;
    // The last dictation's reply and child process are let go of by the event loop.
    runFor(500ms);
    const Footprint after = measure();

    std::printf("soak: %d dictations of %lld ms of a tone (after %d to warm up) in %.0f s, %.2f s each; "
                "%ld log lines, %ld errors\n",
                soakDictations, static_cast<long long>(speaking.count()), warmUpDictations, seconds,
                seconds / soakDictations, rig.log().lines, rig.log().errors);
    std::printf("  %-22s %10s %10s %10s   %-9s\n", "", "before", "after", "growth", "goal");
    bool met = row("RSS, anonymous (KiB)", before.anonymousKiB, after.anonymousKiB, rssGrowthGoalKiB);
    std::printf("  %-22s %10ld %10ld %+10ld   (libraries' pages, outside the goal)\n", "RSS, files (KiB)",
                before.fileKiB, after.fileKiB, after.fileKiB - before.fileKiB);
    std::printf("  %-22s %10ld %10ld %+10ld   (the sound server's pool, outside the goal)\n",
                "RSS, shared (KiB)", before.sharedKiB, after.sharedKiB, after.sharedKiB - before.sharedKiB);
    std::printf("  %-22s %10ld %10ld %+10ld\n", "heap in use (KiB)", before.heapKiB, after.heapKiB,
                after.heapKiB - before.heapKiB);
    met = row("open file descriptors", before.descriptors, after.descriptors, 0) && met;
    met = row("threads", before.threads, after.threads, 0) && met;
    met = row("child processes", before.children, after.children, 0) && met;
    if (failures > 0) {
        std::printf("soak: %d of %d dictations did not end with a polished text\n", failures,
                    warmUpDictations + soakDictations);
    }
    const std::optional<long> keychainGrowth = keychainGrowthKiB();
    if (keychainGrowth) {
        std::printf("soak: %d reads of the key through the Secret Service (QtKeychain over libsecret): heap "
                    "in use %+ld KiB, "
                    "%ld bytes a read; outside the goals, as the growth is the libraries'\n",
                    keychainReads, *keychainGrowth, *keychainGrowth * 1024 / keychainReads);
    } else {
        std::printf("soak: the Secret Service did not give the key back\n");
        ++failures;
    }
    std::printf("soak: %s\n", met && failures == 0 ? "every goal met" : "GOAL MISSED");
    return met && failures == 0 ? 0 : 1;
}

} // namespace
} // namespace wordlark

// The options ./dev bench gives every Google Benchmark program do not apply: the soak runs once.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return wordlark::run();
}
