/*
 * Keeps the same line distance on every paragraph of a text document. Both setters and the
 * document's contentsChanged signal lead to apply(), which walks the blocks and rewrites those
 * that differ.
 */
#include "views/line_spacing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace wordlark {

LineSpacing::LineSpacing(QObject* parent) : QObject(parent) {}

void LineSpacing::setDocument(QQuickTextDocument* document) {
    if (document_ == document) {
        return;
    }
    // Otherwise edits of the previous document would go on calling apply(). On the first call the
    // connection is empty and this does nothing.
    disconnect(contentsChanged_);
    document_ = document;
    if (document_ != nullptr) {
        contentsChanged_ =
            connect(document_->textDocument(), &QTextDocument::contentsChanged, this, &LineSpacing::apply);
    }
    apply();
    emit documentChanged();
}

void LineSpacing::setSpacing(qreal spacing) {
    if (spacing_ == spacing) {
        return;
    }
    spacing_ = spacing;
    apply();
    emit spacingChanged();
}

void LineSpacing::apply() {
    if (document_ == nullptr) {
        return;
    }
    QTextDocument* text = document_->textDocument();
    // Setting the format changes the document again; paragraphs that already have it are left alone, so
    // that second round ends at once.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat current = block.blockFormat();
        if (current.lineHeightType() == QTextBlockFormat::LineDistanceHeight &&
            current.lineHeight() == spacing_) {
            continue;
        }
        // The new format holds the line height alone, so merging it leaves alignment, margins and
        // other properties of the paragraph as they are.
        QTextBlockFormat format;
        format.setLineHeight(spacing_, QTextBlockFormat::LineDistanceHeight);
        QTextCursor(block).mergeBlockFormat(format);
    }
}

} // namespace wordlark
