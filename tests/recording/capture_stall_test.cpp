#include "recording/microphone_recorder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace wordlark {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Holds something until released, and at the latest after a few seconds, so that a recorder without a
// time limit of its own ends the test by failing it rather than by hanging.
class Hold {
public:
    explicit Hold(std::function<void()> onRelease = {}) : onRelease_(std::move(onRelease)) {
        backstop_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 4s, [this] { return done_; });
            done_ = true;
            if (onRelease_) {
                onRelease_();
            }
            released_.notify_all();
        });
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { release(); }

    void release() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        released_.notify_all();
        if (backstop_.joinable()) {
            backstop_.join();
        }
    }

    // On another thread: waits until released.
    void wait() {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return done_; });
    }

private:
    std::function<void()> onRelease_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool done_ = false;
    std::thread backstop_;
};

// A PulseAudio server of this program's own, whose microphone is a sine source that delivers audio at once,
// so that the test can stop the server without touching the one other tests share. Qt Multimedia connects
// once per process, so the server is started before anything in the program asks for audio.
class CaptureStallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<QTemporaryDir>();
        QFile config(folder_->filePath("default.pa"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                     folder_->filePath("native").toUtf8() +
                     "\n"
                     "load-module module-null-sink sink_name=speaker\n"
                     "load-module module-sine-source source_name=mic rate=48000 frequency=440\n"
                     "set-default-source mic\n");
        config.close();
        server_ = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", folder_->path());
        environment.insert("XDG_RUNTIME_DIR", folder_->path());
        environment.insert("PULSE_RUNTIME_PATH", folder_->filePath("runtime"));
        // Off the session bus, where the shared test server holds the name a second server would take.
        environment.remove("DBUS_SESSION_BUS_ADDRESS");
        server_->setProcessEnvironment(environment);
        server_->start("pulseaudio", {"--daemonize=no", "--exit-idle-time=-1", "--system=false", "-n", "-F",
                                      folder_->filePath("default.pa"),
                                      "--log-target=file:" + folder_->filePath("server.log")});
        ASSERT_TRUE(server_->waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(folder_->filePath("native")); }, 5000));
        qputenv("PULSE_SERVER", "unix:" + folder_->filePath("native").toUtf8());
    }

    static void TearDownTestSuite() {
        server_->terminate();
        server_->waitForFinished(5000);
        server_.reset();
        folder_.reset();
    }

    void SetUp() override { ASSERT_EQ(server_->state(), QProcess::Running); }

    static pid_t serverProcess() { return static_cast<pid_t>(server_->processId()); }

    fs::path file(const char* name) const { return fs::path(files.path().toStdString()) / name; }

    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline std::unique_ptr<QProcess> server_;
    QTemporaryDir files;
};

TEST_F(CaptureStallTest, AStartTheSoundServerHoldsFailsWithinTheLimitAndLeavesNoFile) {
    MicrophoneRecorder recorder(300ms);
    {
        ::kill(serverProcess(), SIGSTOP);
        Hold stopped([] { ::kill(serverProcess(), SIGCONT); });
        QElapsedTimer clock;
        clock.start();
        EXPECT_THROW(recorder.start(
                         std::nullopt, file("held.m4a"), [](float) {}, [] {}),
                     std::runtime_error);
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_FALSE(fs::exists(file("held.m4a")));
    }

    // The server answers again: the recorder works as before.
    std::atomic<int> levels = 0;
    recorder.start(
        std::nullopt, file("next.m4a"), [&levels](float) { ++levels; }, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&levels] { return levels > 10; }, 5000));
    EXPECT_EQ(recorder.stop(), file("next.m4a"));
}

TEST_F(CaptureStallTest, AStopTheCaptureThreadHoldsFailsWithinTheLimitAndTheFileGoesOnceItIsFree) {
    MicrophoneRecorder recorder(300ms);
    Hold capture;
    std::atomic<bool> holding = false;
    std::atomic<int> levels = 0;
    recorder.start(
        std::nullopt, file("held.m4a"),
        [&](float) {
            ++levels;
            if (levels == 5) {
                holding = true;
                capture.wait();
            }
        },
        [] {});
    ASSERT_TRUE(QTest::qWaitFor([&holding] { return holding.load(); }, 5000));

    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(recorder.stop(), std::runtime_error);
    EXPECT_LT(clock.elapsed(), 2000);
    const int heard = levels;

    // The file goes once the capture's thread has ended, so no buffer can come after that.
    capture.release();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !fs::exists(file("held.m4a")); }, 5000));
    EXPECT_EQ(levels, heard) << "the capture given up on still reported levels";

    recorder.start(
        std::nullopt, std::nullopt, [](float) {}, [] {});
    EXPECT_EQ(recorder.stop(), std::nullopt);
}

} // namespace
} // namespace wordlark
