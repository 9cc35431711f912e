#include "platform/pasteboard.h"

#include "platform/linux/system.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>

namespace wordlark {

namespace {

// A clipboard manager takes the clipboard back with the very text we wrote, which is no change for the user:
// while the clipboard holds our last write, nothing is counted, and the first other text counts as a change.
// The text is compared only when the count is asked for. After that, QClipboard's reports of a new owner
// (through the display server's selection-owner events) are counted.
class ClipboardPasteboard final : public Pasteboard {
public:
    ClipboardPasteboard() : clipboard_(QGuiApplication::clipboard()) {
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

    std::int64_t changeCount() const override {
        // The text is compared at once: the display server's notice of a change may come after its text.
        const bool changed = written_ ? clipboard_->text(QClipboard::Clipboard) != *written_ : changed_;
        changed_ = false;
        if (changed) {
            written_.reset();
            ++changeCount_;
        }
        return changeCount_;
    }

private:
    QClipboard* clipboard_;
    // Owns the connection, so that no signal reaches this object after it is gone.
    QObject counter_;
    // The text of our last write, until another text is found.
    mutable std::optional<QString> written_;
    mutable bool changed_ = false;
    mutable std::int64_t changeCount_ = 0;
};

} // namespace

std::unique_ptr<Pasteboard> makeSystemPasteboard() {
    return std::make_unique<ClipboardPasteboard>();
}

} // namespace wordlark
