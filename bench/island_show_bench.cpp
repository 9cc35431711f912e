// The island as a user meets it: the real wordlark binary on the test services' X display (which composites
// nothing), launched at login with Qt Quick's default renderer, in a fresh home with onboarding finished and
// a keyboard to read (a FIFO of input events). Measures what the program holds 8 s after its start line,
// before the island first shows; the time from each fn press to the first frame of the island on the screen,
// read from the screen's pixels over a white window; and what it holds once the island has gone again, and
// once its freed memory has been given back. Run under tests/support/with-services; prints its figures and
// ends with status 1 when a goal is missed.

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
#include <linux/input.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

const QByteArray startLine = "[launch] Wordlark ";
constexpr auto settling = 8s;
// The program gives the heap's freed pages back once the island has stayed hidden 30 s.
constexpr auto trimDelay = 30s;
constexpr int presses = 7;
constexpr long rssGoalKiB = 80 * 1024;
constexpr double firstFrameGoalMs = 100;
// The band at the top of the screen where the island shows.
constexpr int bandHeight = 120;

struct Footprint {
    long rss = -1;
    long anonymous = -1;
    long fileMapped = -1;
};

// /proc/<pid>/smaps_rollup: what is resident, split into anonymous memory and mapped files.
Footprint footprint(pid_t pid) {
    const std::string rollup = "/proc/" + std::to_string(pid) + "/smaps_rollup";
    Footprint result;
    result.rss = bench::statusField(rollup, "Rss").value_or(-1);
    result.anonymous = bench::statusField(rollup, "Anonymous").value_or(-1);
    result.fileMapped = result.rss - result.anonymous;
    return result;
}

void print(const char* when, const Footprint& figures) {
    std::printf("  %-40s RSS %6.1f MB: anonymous %6.1f MB, mapped files %6.1f MB\n", when,
                static_cast<double>(figures.rss) / 1024, static_cast<double>(figures.anonymous) / 1024,
                static_cast<double>(figures.fileMapped) / 1024);
}

// The test display, with a white window over its top band that nothing of the program covers but the island.
class Screen {
public:
    Screen() {
        display_ = XOpenDisplay(qgetenv("WORDLARK_TEST_DISPLAY").constData());
        if (display_ == nullptr) {
            return;
        }
        width_ = DisplayWidth(display_, DefaultScreen(display_));
        XSetWindowAttributes attributes;
        attributes.override_redirect = True;
        attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
        backdrop_ =
            XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, width_, bandHeight, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display_, backdrop_);
        XSync(display_, False);
    }

    ~Screen() {
        if (display_ != nullptr) {
            XDestroyWindow(display_, backdrop_);
            XCloseDisplay(display_);
        }
    }

    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool available() const { return display_ != nullptr; }

    // The dark pixels in the top band.
    int darkPixels() {
        XSync(display_, False);
        XImage* image =
            XGetImage(display_, DefaultRootWindow(display_), 0, 0, width_, bandHeight, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return -1;
        }
        int dark = 0;
        for (int y = 0; y < bandHeight; ++y) {
            for (int x = 0; x < width_; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                dark += ((pixel >> 16) & 0xFF) < 128 && ((pixel >> 8) & 0xFF) < 128 && (pixel & 0xFF) < 128
                            ? 1
                            : 0;
            }
        }
        XDestroyImage(image);
        return dark;
    }

private:
    Display* display_ = nullptr;
    ::Window backdrop_ = 0;
    int width_ = 0;
};

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Waits until `done`, polling every millisecond; false after `limit`.
template <typename Done>
bool waitFor(Done done, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limit.count()) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

int run() {
    if (qEnvironmentVariableIsEmpty("WORDLARK_TEST_DISPLAY") || qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::fprintf(stderr, "bench_island_show: needs the test display and sound server: run it under "
                             "tests/support/with-services\n");
        return 1;
    }
    fakes::ProgramHome home;
    QDir().mkpath(home.configFolder());
    QFile settings(home.configFolder() + QStringLiteral("/settings.json"));
    settings.open(QIODevice::WriteOnly);
    settings.write(R"({"onboardingFinished": true})");
    settings.close();
    const QString keyboardPath = home.filePath(QStringLiteral("keyboard"));
    fakes::InputEventFifo keyboard(keyboardPath);

    Screen screen;
    if (!screen.available()) {
        std::fprintf(stderr, "bench_island_show: cannot open the test display\n");
        return 1;
    }

    QProcessEnvironment environment = home.environment(true);
    environment.insert(QStringLiteral("WORDLARK_KEYBOARD_DEVICES"), keyboardPath);
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("WORDLARK_TEST_DISPLAY"));
    // Qt Quick's default renderer, as a user's desktop has it.
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(WORDLARK_PROGRAM), {});
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    while (!log.contains(startLine) && clock.elapsed() < 30000) {
        program.waitForReadyRead(100);
        log += program.readAll();
    }
    const auto stop = [&program] {
        program.terminate();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished(5000);
        }
    };
    if (!log.contains(startLine)) {
        std::fprintf(stderr, "bench_island_show: no start line within 30 s; the program wrote:\n%s\n",
                     log.constData());
        stop();
        return 1;
    }
    const auto pid = static_cast<pid_t>(program.processId());

    std::this_thread::sleep_for(settling);
    const Footprint before = footprint(pid);
    const int darkWhileHidden = screen.darkPixels();

    std::vector<double> firstFrames;
    bool allShown = true;
    for (int i = 0; i < presses; ++i) {
        QElapsedTimer pressed;
        keyboard.key(KEY_FN, 1);
        keyboard.key(KEY_FN, 0);
        pressed.start();
        if (!waitFor([&] { return screen.darkPixels() > 0; }, 20s)) {
            std::fprintf(stderr, "press %d: the island did not show within 20 s\n", i + 1);
            allShown = false;
            break;
        }
        firstFrames.push_back(static_cast<double>(pressed.nsecsElapsed()) / 1e6);
        // Stops the recording; whatever card comes of it goes by itself, and the island with it.
        std::this_thread::sleep_for(500ms);
        keyboard.key(KEY_FN, 1);
        keyboard.key(KEY_FN, 0);
        if (!waitFor([&] { return screen.darkPixels() == 0; }, 30s)) {
            std::fprintf(stderr, "press %d: the island did not go within 30 s (%d dark pixels)\n", i + 1,
                         screen.darkPixels());
            allShown = false;
            break;
        }
        std::this_thread::sleep_for(1s);
    }
    log += program.readAll();
    std::this_thread::sleep_for(2s);
    const Footprint after = footprint(pid);
    std::this_thread::sleep_for(trimDelay);
    const Footprint trimmed = footprint(pid);
    stop();

    std::printf("the island, launched at login with Qt Quick's default renderer:\n");
    print("8 s after the start line, nothing shown", before);
    print("after the island showed and went", after);
    print("and 30 s later, freed memory given back", trimmed);
    std::printf("  dark pixels at the top while hidden     %d\n", darkWhileHidden);
    if (!allShown || firstFrames.empty()) {
        std::fprintf(stderr, "bench_island_show: the island did not come and go; the program wrote:\n%s\n",
                     log.constData());
        return 1;
    }
    std::vector<double> warm(firstFrames.begin() + 1, firstFrames.end());
    std::printf("  fn press to the island's first frame    first %.0f ms, then median %.0f ms (min %.0f, max "
                "%.0f, %zu presses)\n",
                firstFrames.front(), warm.empty() ? firstFrames.front() : median(warm),
                warm.empty() ? 0 : std::ranges::min(warm), warm.empty() ? 0 : std::ranges::max(warm),
                warm.size());
    const bool small = before.rss > 0 && before.rss < rssGoalKiB;
    const bool nothingDrawn = darkWhileHidden == 0;
    const bool quick = median(firstFrames) < firstFrameGoalMs;
    std::printf("  RSS under %ld MB before the first show    %s\n", rssGoalKiB / 1024,
                small ? "ok" : "MISSED");
    std::printf("  nothing drawn while hidden              %s\n", nothingDrawn ? "ok" : "MISSED");
    std::printf("  first frame within %.0f ms (median)     %s\n", firstFrameGoalMs, quick ? "ok" : "MISSED");
    return small && nothingDrawn && quick ? 0 : 1;
}

} // namespace
} // namespace wordlark

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return wordlark::run();
}
