// The program as a user has it: the real wordlark binary on the test services' X display, in a fresh home
// with onboarding finished and a keyboard to read (a FIFO of input events). Measures the time from exec to
// its start line, for a launch at login and for a launch that opens the main window, then what a launch at
// login costs while it waits: CPU time and wake-ups per thread over a minute, and its memory. Run under
// tests/support/with-services; prints its figures and ends with status 1 when a goal is missed.

#include "process_footprint.h"
#include "support/input_event_fifo.h"
#include "support/program_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace wordlark {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const QByteArray startLine = "[launch] Wordlark ";
constexpr int measuredStarts = 7;
constexpr auto settling = 5s;
constexpr auto idleWindow = 60s;
constexpr long rssGoalKiB = 80 * 1024;

// A home of its own for one copy of the program, with onboarding finished and a keyboard to read.
class Home {
public:
    Home() {
        QDir().mkpath(home_.configFolder());
        QFile settings(home_.configFolder() + QStringLiteral("/settings.json"));
        settings.open(QIODevice::WriteOnly);
        settings.write(R"({"onboardingFinished": true})");
        keyboard_ = std::make_unique<fakes::InputEventFifo>(keyboardPath());
    }

    QProcessEnvironment environment(bool atLogin) const {
        QProcessEnvironment environment = home_.environment(atLogin);
        environment.insert(QStringLiteral("WORDLARK_KEYBOARD_DEVICES"), keyboardPath());
        environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("WORDLARK_TEST_DISPLAY"));
        return environment;
    }

private:
    QString keyboardPath() const { return home_.filePath(QStringLiteral("keyboard")); }

    fakes::ProgramHome home_;
    std::unique_ptr<fakes::InputEventFifo> keyboard_;
};

// One copy of the program, from its exec to its start line.
class Copy {
public:
    Copy(const Home& home, bool atLogin) {
        process_.setProcessEnvironment(home.environment(atLogin));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        clock_.start();
        process_.start(QStringLiteral(WORDLARK_PROGRAM), {});
    }

    ~Copy() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // Milliseconds from exec to the start line; none when it did not come within 30 s.
    std::optional<double> waitForStartLine() {
        while (!log_.contains(startLine) && clock_.elapsed() < 30000) {
            process_.waitForReadyRead(100);
            log_ += process_.readAll();
        }
        if (!log_.contains(startLine)) {
            return std::nullopt;
        }
        return static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    }

    pid_t pid() const { return static_cast<pid_t>(process_.processId()); }
    const QByteArray& log() const { return log_; }

private:
    QProcess process_;
    QElapsedTimer clock_;
    QByteArray log_;
};

std::string readLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

struct ThreadSample {
    std::string name;
    long wakeUps = 0;
};

struct Sample {
    long cpuTicks = 0;
    std::map<int, ThreadSample> threads;
};

Sample sample(pid_t pid) {
    Sample result;
    const fs::path process = "/proc/" + std::to_string(pid);
    // utime and stime are fields 14 and 15, the 12th and 13th after the name.
    std::istringstream fields(bench::statFieldsAfterName(process / "stat"));
    std::string field;
    for (int i = 0; i < 11; ++i) {
        fields >> field;
    }
    long user = 0;
    long system = 0;
    fields >> user >> system;
    result.cpuTicks = user + system;
    std::error_code error;
    for (auto it = fs::directory_iterator(process / "task", error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const fs::path status = it->path() / "status";
        result.threads[std::stoi(it->path().filename().string())] = {
            readLine(it->path() / "comm"),
            bench::statusField(status, "voluntary_ctxt_switches").value_or(0) +
                bench::statusField(status, "nonvoluntary_ctxt_switches").value_or(0)};
    }
    return result;
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Starts the program `measuredStarts` times after one start that warms the disk cache, each in a fresh home.
bool measureStartUp(const char* what, bool atLogin) {
    std::vector<double> times;
    for (int i = 0; i <= measuredStarts; ++i) {
        const Home home;
        Copy copy(home, atLogin);
        const std::optional<double> time = copy.waitForStartLine();
        if (!time) {
            std::fprintf(stderr, "idle cost: no start line within 30 s; the program wrote:\n%s\n",
                         copy.log().constData());
            return false;
        }
        if (i > 0) {
            times.push_back(*time);
        }
    }
    std::printf("  %-32s median %6.0f ms   (min %.0f, max %.0f, %d starts)\n", what, median(times),
                std::ranges::min(times), std::ranges::max(times), measuredStarts);
    return true;
}

bool measureIdle() {
    const Home home;
    Copy copy(home, true);
    if (!copy.waitForStartLine()) {
        std::fprintf(stderr, "idle cost: no start line within 30 s; the program wrote:\n%s\n",
                     copy.log().constData());
        return false;
    }
    std::this_thread::sleep_for(settling);
    const Sample before = sample(copy.pid());
    std::this_thread::sleep_for(idleWindow);
    const Sample after = sample(copy.pid());
    const fs::path status = "/proc/" + std::to_string(copy.pid()) + "/status";
    const long rssKiB = bench::statusField(status, "VmRSS").value_or(-1);

    const double seconds = std::chrono::duration<double>(idleWindow).count();
    const double cpuMs = static_cast<double>(after.cpuTicks - before.cpuTicks) * 1000 /
                         static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("idle, launched at login with no window, over %.0f s after %lld s to settle:\n", seconds,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(settling).count()));
    std::printf("  CPU time (utime + stime)         %6.0f ms\n", cpuMs);
    std::printf("  wake-ups per thread (voluntary + involuntary context switches):\n");
    long mainWakeUps = 0;
    for (const auto& [tid, thread] : after.threads) {
        const auto earlier = before.threads.find(tid);
        const long wakeUps = thread.wakeUps - (earlier == before.threads.end() ? 0 : earlier->second.wakeUps);
        std::printf("    %-18s %7d %8ld  (%.2f/s)%s\n", thread.name.c_str(), tid, wakeUps,
                    static_cast<double>(wakeUps) / seconds,
                    earlier == before.threads.end() ? "  started while idle" : "");
        if (tid == copy.pid()) {
            mainWakeUps = wakeUps;
        }
    }
    for (const auto& [tid, thread] : before.threads) {
        if (!after.threads.contains(tid)) {
            std::printf("    %-18s %7d  ended while idle\n", thread.name.c_str(), tid);
        }
    }
    std::printf("  RSS at the end                   %6.1f MB (%ld KiB)\n", static_cast<double>(rssKiB) / 1024,
                rssKiB);
    std::printf(
        "    anonymous %ld KiB, files %ld KiB (libraries and fonts, shared with other programs), shared "
        "memory %ld KiB\n",
        bench::statusField(status, "RssAnon").value_or(-1),
        bench::statusField(status, "RssFile").value_or(-1),
        bench::statusField(status, "RssShmem").value_or(-1));

    // The program's own code runs on its main thread: a wake-up there while nothing happens is a timer or a
    // poll of ours. The other threads are Qt's and the libraries' (X connection, sound server, D-Bus).
    const bool quietMain = mainWakeUps == 0;
    const bool smallEnough = rssKiB > 0 && rssKiB < rssGoalKiB;
    std::printf("  main thread asleep               %s\n", quietMain ? "ok" : "MISSED (woke while idle)");
    std::printf("  RSS under %ld MB                  %s\n", rssGoalKiB / 1024, smallEnough ? "ok" : "MISSED");
    return quietMain && smallEnough;
}

int run() {
    if (qEnvironmentVariableIsEmpty("WORDLARK_TEST_DISPLAY") || qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::fprintf(stderr, "bench_idle_cost: needs the test display and sound server: run it under "
                             "tests/support/with-services\n");
        return 1;
    }
    std::printf("start-up, from exec to the start line on the idle event loop:\n");
    bool met = measureStartUp("launch at login (no window)", true);
    met = measureStartUp("launch with the main window", false) && met;
    met = measureIdle() && met;
    std::printf("idle cost: %s\n", met ? "every goal met" : "GOAL MISSED");
    return met ? 0 : 1;
}

} // namespace
} // namespace wordlark

// The options ./dev bench gives every Google Benchmark program do not apply: this benchmark runs once.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return wordlark::run();
}
