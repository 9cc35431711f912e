#include "platform/pasteboard.h"

#include "platform/linux/system.h"
#include "platform/linux/x11_clipboard.h"
#include "platform/signal_wait.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <string>

namespace wordlark {

namespace {

using namespace std::chrono_literals;

// How long the clipboard's owner, usually a clipboard manager, may take to hand over its text.
constexpr std::chrono::milliseconds answerLimit = 1s;

// A clipboard manager takes the clipboard back with the very text we wrote, which is no change for the user:
// while the clipboard holds our last write, nothing is counted, and the first other text counts as a change.
// The text is compared only when the count is asked for. After that, QClipboard's reports of a new owner
// (through the display server's selection-owner events) are counted.
class ClipboardPasteboard final : public Pasteboard {
public:
    ClipboardPasteboard()
        : clipboard_(QGuiApplication::clipboard()),
          asksOwner_(QGuiApplication::platformName() == QStringLiteral("xcb")) {
        QObject::connect(clipboard_, &QClipboard::dataChanged, &counter_, [this] { changed_ = true; });
    }

    std::optional<std::int64_t> clearAndWrite(const QString& text) override {
        clipboard_->setText(text, QClipboard::Clipboard);
        if (clipboard_->text(QClipboard::Clipboard) != text) {
            return std::nullopt;
        }
        written_ = text;
        changed_ = false;
        return ++changeCount_;
    }

    QCoro::Task<std::int64_t> changeCount() override {
        if (!written_) {
            if (changed_) {
                ++changeCount_;
            }
            changed_ = false;
            co_return changeCount_;
        }
        const std::weak_ptr<const bool> alive = lifetime_;
        const std::int64_t asked = changeCount_;
        // The text is compared at once: the display server's notice of a change may come after its text.
        const bool kept = co_await holds(*written_);
        if (alive.expired()) {
            co_return asked + 1;
        }
        // A write made meanwhile has been counted, and its text is what the next question compares.
        if (changeCount_ == asked) {
            changed_ = false;
            if (!kept) {
                written_.reset();
                ++changeCount_;
            }
        }
        co_return changeCount_;
    }

private:
    // Whether the clipboard holds `text`. Another program's text is asked for off the main thread: an owner
    // that never answers would otherwise hold up the whole program. No answer in time counts as another
    // text.
    QCoro::Task<bool> holds(QString text) {
        if (!asksOwner_ || clipboard_->ownsClipboard()) {
            co_return clipboard_->text(QClipboard::Clipboard) == text;
        }
        const QFuture<std::optional<std::string>> answer =
            QtConcurrent::run([] { return X11::clipboardText(answerLimit); });
        QFutureWatcher<std::optional<std::string>> watcher;
        watcher.setFuture(answer);
        // The watcher tells of the end only from the event loop; an answer given at once is taken at once.
        if (!answer.isFinished() &&
            !co_await SignalWait(&watcher, &QFutureWatcherBase::finished, answerLimit + 500ms)) {
            co_return false;
        }
        const std::optional<std::string> held = answer.result();
        co_return held.has_value() && QString::fromStdString(*held) == text;
    }

    QClipboard* clipboard_;
    // On X11 another program's text is asked for on a connection of our own; elsewhere QClipboard asks.
    bool asksOwner_;
    // Owns the connection, so that no signal reaches this object after it is gone.
    QObject counter_;
    // Tells a question still waiting for the clipboard's owner that this object is gone.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
    // The text of our last write, until another text is found.
    std::optional<QString> written_;
    bool changed_ = false;
    std::int64_t changeCount_ = 0;
};

} // namespace

std::unique_ptr<Pasteboard> makeSystemPasteboard() {
    return std::make_unique<ClipboardPasteboard>();
}

} // namespace wordlark
