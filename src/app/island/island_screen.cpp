/*
 * Feeds the island view from the recording model, the island model, the notch size and the
 * `appearing` flag. Each input change ends in refresh, which copies a present result into card_
 * and emits the single `changed` signal that the non-constant properties share. Stage, shape,
 * opacity and scale are derived on every read, so they agree with each other within one update.
 * Pointer and close events go back to the island model.
 */
#include "app/island/island_screen.h"

#include "app/common/rebind.h"

namespace wordlark {

IslandScreen::IslandScreen(QObject* parent) : QObject(parent) {}

void IslandScreen::setRecording(RecordingModel* recording) {
    // Elapsed time and levels are watched too, so `changed` fires repeatedly during a recording,
    // not just at phase changes.
    if (rebind(recording_, recording, this, &IslandScreen::refresh,
               {&RecordingModel::phaseChanged, &RecordingModel::elapsedChanged,
                &RecordingModel::levelsChanged})) {
        refresh();
    }
}

void IslandScreen::setModel(IslandModel* model) {
    if (rebind(model_, model, this, &IslandScreen::refresh, {&IslandModel::resultChanged})) {
        refresh();
    }
}

void IslandScreen::setNotchWidth(qreal width) {
    if (width == notch_.width) {
        return;
    }
    notch_.width = width;
    refresh();
}

void IslandScreen::setNotchHeight(qreal height) {
    if (height == notch_.height) {
        return;
    }
    notch_.height = height;
    refresh();
}

void IslandScreen::setAppearing(bool appearing) {
    if (appearing == appearing_) {
        return;
    }
    appearing_ = appearing;
    refresh();
}

IslandStage IslandScreen::stage() const {
    // Takes precedence over phase and card, which also holds shape, opacity, scale and barWidth at
    // their hidden values. Clearing the flag signals `changed`, and the same getters then return
    // the real stage.
    if (appearing_) {
        return IslandStage::hidden;
    }
    const RecordingPhase phase = recording_ ? recording_->phase() : RecordingPhase::idle;
    return IslandLayout::stage(phase, model_ && model_->hasResult());
}

QString IslandScreen::stageName() const {
    switch (stage()) {
    case IslandStage::result:
        return QStringLiteral("result");
    case IslandStage::hidden:
        return QStringLiteral("hidden");
    case IslandStage::recording:
        return QStringLiteral("recording");
    case IslandStage::finishing:
        return QStringLiteral("finishing");
    }
    return QStringLiteral("hidden");
}

qreal IslandScreen::barWidth() const {
    // The result stage gets the bar's width here too; the card's own width comes from cardWidth.
    return stage() == IslandStage::hidden ? IslandLayout::hiddenSize(notch_).width
                                          : IslandLayout::barSize(notch_).width;
}

QString IslandScreen::elapsed() const {
    return recording_ ? recording_->elapsedText() : QString();
}

QList<qreal> IslandScreen::levels() const {
    return recording_ ? recording_->levelValues() : QList<qreal>();
}

QString IslandScreen::accessibleName() const {
    switch (stage()) {
    case IslandStage::recording:
        // Reads recording_ unchecked: this stage is expected only from a real model's phase, as a
        // null one is treated as idle.
        return QString::fromStdString(IslandTexts::listeningLabel(recording_->elapsed()));
    case IslandStage::finishing:
        return QString::fromUtf8(IslandTexts::finishingLabel);
    case IslandStage::result:
    // A card or a hidden island has no bar to name, so the result is empty.
    case IslandStage::hidden:
        break;
    }
    return {};
}

void IslandScreen::setHovering(bool hovering) {
    if (model_) {
        model_->setHovering(hovering);
    }
}

void IslandScreen::close() {
    // The model may be unset or already destroyed, in which case the QPointer is null and the call
    // does nothing.
    if (model_) {
        model_->dismiss();
    }
}

void IslandScreen::refresh() {
    // Skipped when the result has been cleared, leaving the old lines in place while `changed`
    // still moves the stage on.
    if (model_ && model_->result()) {
        card_ = IslandTexts::card(*model_->result());
    }
    emit changed();
}

} // namespace wordlark
