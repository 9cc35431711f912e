/*
 * Lets one copy of the program run for a given folder and home, and passes a second launch on to
 * it. Launch dates are compared first, then a file lock decides between copies the dates did not
 * settle, and only the copy holding the lock opens the reopen socket. A copy that gives way sends
 * one line over that socket, unless it was launched at login or has no folder, and then exits. The
 * returned object owns the lock and the listener, so it has to live as long as the program should
 * count as running.
 */
#include "shell/single_instance.h"

#include "platform/temporary_folder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace wordlark {

namespace {

// The longest honest message is the word and its newline.
constexpr qint64 longestMessage = 16;
// A connected client gets all of it to say its line; requestReopen() allows half, 1000 ms, for
// each of its own socket steps.
constexpr int patienceMilliseconds = 2000;

QByteArray reopenMessage() {
    return QByteArray(reopenWord.data(), static_cast<qsizetype>(reopenWord.size())) + '\n';
}

constexpr auto lockRetry = std::chrono::milliseconds(100);

// The process number the holder wrote into the lock; none while it is still being written, or when an older
// version of the program holds the lock.
std::optional<std::int32_t> lockHolder(int descriptor) {
    // Room for the ten digits of the largest 32-bit number and the newline. Parsing stops at the
    // newline, so "1234\n" gives 1234.
    char text[16];
    const ssize_t length = ::pread(descriptor, text, sizeof text, 0);
    std::int32_t holder = 0;
    if (length <= 0 || std::from_chars(text, text + length, holder).ec != std::errc() || holder <= 0) {
        return std::nullopt;
    }
    return holder;
}

// An unknown holder counts as not running, so takeInstanceLock() waits and looks again instead of
// giving up at once.
bool isRunning(const RunningCopies& copies, std::optional<std::int32_t> holder) {
    const std::vector<RunningCopy> others = copies.others();
    return holder && std::any_of(others.begin(), others.end(), [&](const RunningCopy& other) {
               return other.processIdentifier == *holder;
           });
}

// The lock held for the life of the copy that runs, with its process number written in; -1 when another copy
// holds it, -2 when no lock can be had at all (the launch dates alone decide then). A copy that was told to
// end is gone from the running copies (its main thread has ended) while its other threads still hold the
// lock for a second or two: its lock is waited for, up to `patience`.
int takeInstanceLock(const std::filesystem::path& path, const RunningCopies& copies,
                     std::chrono::milliseconds patience, const Logger& logger) {
    // Opened without O_TRUNC, which would wipe the holder's number before the lock is ours.
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor and holding the
    // lock after this copy has ended.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        logger.error("실행 잠금 파일을 열지 못했다: " + path.string());
        return -2;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            ::close(descriptor);
            logger.error("실행 잠금을 걸지 못했다: " + path.string());
            return -2;
        }
        // Read again in each round, since the holder may only now have written its number, or a
        // different copy may have taken the lock.
        const std::optional<std::int32_t> holder = lockHolder(descriptor);
        if (isRunning(copies, holder)) {
            ::close(descriptor);
            return -1;
        }
        // Checked after an attempt, so even a patience of zero tries the lock once.
        if (std::chrono::steady_clock::now() >= deadline) {
            logger.error("끝나 가는 쪽이 실행 잠금을 놓지 않았다: " +
                         (holder ? std::to_string(*holder) : std::string("알 수 없는 프로세스")));
            ::close(descriptor);
            return -1;
        }
        std::this_thread::sleep_for(lockRetry);
    }
    const std::string holder = std::to_string(copies.current().processIdentifier) + "\n";
    // A failed write does not cost the lock. Other copies then cannot tell who holds it, and wait
    // out their patience before they give way.
    if (::ftruncate(descriptor, 0) != 0 ||
        ::pwrite(descriptor, holder.data(), holder.size(), 0) != static_cast<ssize_t>(holder.size())) {
        logger.error("실행 잠금에 프로세스 번호를 적지 못했다: " + path.string());
    }
    return descriptor;
}

} // namespace

bool launchedBefore(const RunningCopy& other, const RunningCopy& current) {
    using Clock = std::chrono::system_clock;
    const Clock::time_point otherDate = other.launchDate.value_or(Clock::time_point::min());
    const Clock::time_point currentDate = current.launchDate.value_or(Clock::time_point::max());
    // For equal dates the lower process number counts as earlier: copies 410 and 412 both arrive
    // at 410, so only 412 gives way.
    if (otherDate == currentDate) {
        return other.processIdentifier < current.processIdentifier;
    }
    return otherDate < currentDate;
}

ReopenListener::ReopenListener(const QString& path, QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a crashed copy would make listen() fail. Removing it would also cut
    // off a live copy, so the caller must hold the instance lock.
    QLocalServer::removeServer(path);
    server_.listen(path);
    connect(&server_, &QLocalServer::newConnection, this, &ReopenListener::accept);
}

void ReopenListener::accept() {
    // Several clients may be waiting by the time the signal is handled, so the queue is emptied.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that neither speaks nor leaves is sent away.
        QTimer::singleShot(patienceMilliseconds, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->canReadLine()) {
                // The newline is part of the comparison, and a line that is too long comes back
                // cut at 17 bytes.
                const bool reopen = socket->readLine(longestMessage + 1) == reopenMessage();
                socket->disconnectFromServer();
                if (reopen) {
                    onReopen();
                }
            } else if (socket->bytesAvailable() > longestMessage) {
                // Still no newline after more than 16 bytes: the client is dropped so that its
                // input does not pile up. A shorter piece, say 10 bytes, waits for the next
                // readyRead.
                socket->abort();
            }
        });
    }
}

// The tag from the home goes into both this name and the socket's, so copies with the same folder
// and home meet at the same pair.
std::filesystem::path instanceLockPath(const std::filesystem::path& folder, const std::string& home) {
    return folder / ("instance-" + homeTag(home) + ".lock");
}

QString reopenSocketPath(const std::filesystem::path& folder, const std::string& home) {
    return QFile::decodeName((folder / ("reopen-" + homeTag(home))).c_str());
}

bool requestReopen(const QString& path, std::chrono::milliseconds patience) {
    QLocalSocket socket;
    QElapsedTimer waited;
    waited.start();
    // Retried because the other copy takes its lock before it opens the socket, and may not be
    // listening yet.
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(patienceMilliseconds / 2)) {
            break;
        }
        if (waited.elapsed() >= patience.count()) {
            return false;
        }
        socket.abort();
        QThread::msleep(50);
    }
    socket.write(reopenMessage());
    // True means only that the line was written, not that the other copy acted on it.
    const bool sent = socket.waitForBytesWritten(patienceMilliseconds / 2);
    socket.disconnectFromServer();
    // The disconnect may already be complete, and then there is nothing to wait for.
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(patienceMilliseconds / 2);
    }
    return sent;
}

SingleInstanceOptions SingleInstanceOptions::system() {
    SingleInstanceOptions options;
    try {
        options.folder = userTemporaryFolder();
    } catch (const std::filesystem::filesystem_error&) {
        // Without a folder, enforceSingleInstance() goes by the launch dates alone and opens
        // neither lock nor socket.
        options.folder = std::nullopt;
    }
    const char* home = std::getenv("HOME");
    options.home = home != nullptr ? home : "";
    options.exit = [] {
        std::exit(0);
    };
    return options;
}

SingleInstance::SingleInstance(int lockDescriptor, std::unique_ptr<ReopenListener> listener)
    : lockDescriptor_(lockDescriptor), listener_(std::move(listener)) {}

SingleInstance::~SingleInstance() {
    // Negative means no lock was taken. Closing the descriptor is what releases the lock; the file
    // itself stays for the next copy.
    if (lockDescriptor_ >= 0) {
        ::close(lockDescriptor_);
    }
}

void SingleInstance::setOnReopen(std::function<void()> onReopen) {
    // Without a listener no request can arrive, so the callback is dropped.
    if (listener_) {
        listener_->onReopen = std::move(onReopen);
    }
}

std::unique_ptr<SingleInstance> enforceSingleInstance(RunningCopies& copies, bool launchedAtLogin, Log& log,
                                                      SingleInstanceOptions options) {
    const Logger logger(log, "launch");
    const QString socketPath = options.folder ? reopenSocketPath(*options.folder, options.home) : QString();
    const auto endThisCopy = [&] {
        logger.standard("이미 떠 있어서 새로 뜬 쪽을 끝낸다");
        // A launch at login is not the user asking for the window, so the running copy is left
        // undisturbed.
        if (!launchedAtLogin && options.folder) {
            requestReopen(socketPath);
        }
        options.exit();
    };

    const RunningCopy current = copies.current();
    for (const RunningCopy& other : copies.others()) {
        if (launchedBefore(other, current)) {
            endThisCopy();
            // Reached only when options.exit returns, which a replaced one may do; null tells the
            // caller not to go on.
            return nullptr;
        }
    }
    if (!options.folder) {
        logger.error("개인 임시 폴더가 없어 다시 열기를 받지 못한다");
        return std::make_unique<SingleInstance>(-1, nullptr);
    }
    const int lock = takeInstanceLock(instanceLockPath(*options.folder, options.home), copies,
                                      options.lockPatience, logger);
    if (lock == -1) {
        endThisCopy();
        return nullptr;
    }
    // Without the lock the socket may be another copy's: it is left alone.
    if (lock < 0) {
        return std::make_unique<SingleInstance>(-1, nullptr);
    }
    auto listener = std::make_unique<ReopenListener>(socketPath);
    // Not fatal: this copy keeps the lock and runs on, but later launches cannot reach it to
    // reopen the window.
    if (!listener->isListening()) {
        logger.error("다시 열기 소켓을 열지 못했다: " + socketPath.toStdString());
    }
    return std::make_unique<SingleInstance>(lock, std::move(listener));
}

} // namespace wordlark
