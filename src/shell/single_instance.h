#pragma once

#include "platform/log.h"
#include "platform/running_copies.h"

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wordlark {

// Whether `other` counts as started before `current`. A missing date is the distant past for `other` and the
// distant future for `current`, so a copy whose date is unknown never ends an earlier one on that ground;
// equal dates go by the lower process identifier.
bool launchedBefore(const RunningCopy& other, const RunningCopy& current);

// The one message of the reopen socket: a newer copy asks the running one to show its main window.
inline constexpr std::string_view reopenWord = "reopen";

// The running copy's end of the reopen socket: calls `onReopen` for each connection that sends exactly the
// reopen word and a newline; anything else is dropped. Only this user can reach the socket.
class ReopenListener : public QObject {
public:
    // Replaces a socket left behind at `path` by a copy that is gone; the caller must be the only running
    // copy. Listening may fail: `isListening` tells.
    explicit ReopenListener(const QString& path, QObject* parent = nullptr);

    bool isListening() const { return server_.isListening(); }

    std::function<void()> onReopen = [] {
    };

private:
    void accept();

    QLocalServer server_;
};

// The lock the running copy for `home` holds, inside the private `folder`; it holds the holder's process
// number as text.
std::filesystem::path instanceLockPath(const std::filesystem::path& folder, const std::string& home);

// Where the running copy for `home` listens, inside the private `folder`.
QString reopenSocketPath(const std::filesystem::path& folder, const std::string& home);

// A newer copy's end: sends the reopen word to the running copy at `path`; false when nobody took it. A copy
// started moments before listens only once it has made its platform, so nobody listening is tried again
// for up to `patience`. Blocks meanwhile, which a copy about to end can afford.
bool requestReopen(const QString& path, std::chrono::milliseconds patience = std::chrono::seconds(3));

struct SingleInstanceOptions {
    // A folder only this user can enter, for the instance lock and the reopen socket; none when there is no
    // such folder (only the rule of the launch dates applies then, and nothing can be reopened).
    std::optional<std::filesystem::path> folder;
    // Copies with another HOME keep other data and run side by side.
    std::string home;
    // Ends the process with status 0; tests replace it.
    std::function<void()> exit;
    // How long to wait for an instance lock still held by a copy that no longer runs (one that was told to
    // end: its main thread is gone while its other threads finish).
    std::chrono::milliseconds lockPatience = std::chrono::seconds(5);

    // The user's private temporary folder, $HOME and std::exit.
    static SingleInstanceOptions system();
};

// What the copy that keeps running holds for its whole life: the instance lock and the reopen socket.
class SingleInstance {
public:
    SingleInstance(int lockDescriptor, std::unique_ptr<ReopenListener> listener);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Runs when the user starts the program again; the newer copy ends itself after asking.
    void setOnReopen(std::function<void()> onReopen);

private:
    int lockDescriptor_;
    std::unique_ptr<ReopenListener> listener_;
};

// Makes sure only one copy runs for this user and HOME. A copy that finds one started before it (by
// `launchedBefore`), or one that already holds the instance lock (copies started in the same instant do not
// see each other yet), logs "이미 떠 있어서 새로 뜬 쪽을 끝낸다" (category "launch"), asks the running copy
// to reopen unless it was itself started at login, and ends with status 0: null is returned only when
// `options.exit` did not end the process. A lock whose holder is no longer among the running copies is
// waited for, up to `options.lockPatience`, and this copy ends as above only when it is not let go (with a
// line saying so). The copy that stays gets what it must keep.
std::unique_ptr<SingleInstance>
enforceSingleInstance(RunningCopies& copies, bool launchedAtLogin, Log& log,
                      SingleInstanceOptions options = SingleInstanceOptions::system());

} // namespace wordlark
