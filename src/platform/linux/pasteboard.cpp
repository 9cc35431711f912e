#include "platform/pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>

namespace wordlark {

namespace {

// QClipboard reports every change of the clipboard, ours as well as those of other programs (through the
// display server's selection-owner events), so counting its signals gives a change count.
class ClipboardPasteboard final : public Pasteboard {
public:
    ClipboardPasteboard() : clipboard_(QGuiApplication::clipboard()) {
        QObject::connect(clipboard_, &QClipboard::dataChanged, &counter_, [this] { ++changeCount_; });
    }

    std::optional<std::int64_t> clearAndWrite(const QString& text) override {
        clipboard_->setText(text, QClipboard::Clipboard);
        if (clipboard_->text(QClipboard::Clipboard) != text) {
            return std::nullopt;
        }
        return changeCount_;
    }

    std::int64_t changeCount() const override { return changeCount_; }

private:
    QClipboard* clipboard_;
    // Owns the connection, so that no signal reaches this object after it is gone.
    QObject counter_;
    std::int64_t changeCount_ = 0;
};

} // namespace

std::unique_ptr<Pasteboard> makeSystemPasteboard() {
    return std::make_unique<ClipboardPasteboard>();
}

} // namespace wordlark
