/*
 * Presents the dictation's phase and the result card as an island stage with its bar width, texts
 * and levels. Model signals and notch setters all lead to refresh, which updates the cached card
 * and emits one `changed` for everything. The stage is not stored: each getter works it out anew
 * from the current models. Hovering and closing are passed on to the island model.
 */
#include "app/island/island_host.h"

#include "app/common/rebind.h"

namespace wordlark {

IslandHost::IslandHost(QObject* parent) : QObject(parent) {}

void IslandHost::setRecording(RecordingModel* recording) {
    if (rebind(recording_, recording, this, &IslandHost::refresh,
               {&RecordingModel::phaseChanged, &RecordingModel::elapsedChanged,
                &RecordingModel::levelsChanged})) {
        refresh();
    }
}

void IslandHost::setModel(IslandModel* model) {
    if (rebind(model_, model, this, &IslandHost::refresh, {&IslandModel::resultChanged})) {
        refresh();
    }
}

void IslandHost::setNotchWidth(qreal width) {
    // Exact comparison is enough here: it only filters out repeated assignments of the same value.
    if (width == notch_.width) {
        return;
    }
    notch_.width = width;
    refresh();
}

void IslandHost::setNotchHeight(qreal height) {
    if (height == notch_.height) {
        return;
    }
    notch_.height = height;
    refresh();
}

IslandStage IslandHost::stage() const {
    // A missing recording model counts as idle, so a waiting card can still determine the stage.
    const RecordingPhase phase = recording_ ? recording_->phase() : RecordingPhase::idle;
    return IslandLayout::stage(phase, model_ && model_->hasResult());
}

QString IslandHost::stageName() const {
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

qreal IslandHost::barWidth() const {
    // With no notch the width goes from 60 when hidden to 100, two slots of 50, in the other
    // stages.
    return stage() == IslandStage::hidden ? IslandLayout::hiddenSize(notch_).width
                                          : IslandLayout::barSize(notch_).width;
}

QString IslandHost::elapsed() const {
    return recording_ ? recording_->elapsedText() : QString();
}

QList<qreal> IslandHost::levels() const {
    return recording_ ? recording_->levelValues() : QList<qreal>();
}

QString IslandHost::accessibleName() const {
    switch (stage()) {
    case IslandStage::recording:
        // recording_ is used without a null check, which relies on the idle phase that stage()
        // substitutes for a null model never mapping to the recording stage.
        return QString::fromStdString(IslandTexts::listeningLabel(recording_->elapsed()));
    case IslandStage::finishing:
        return QString::fromUtf8(IslandTexts::finishingLabel);
    case IslandStage::result:
    case IslandStage::hidden:
        break;
    }
    return {};
}

void IslandHost::setHovering(bool hovering) {
    if (model_) {
        model_->setHovering(hovering);
    }
}

void IslandHost::close() {
    if (model_) {
        model_->dismiss();
    }
}

void IslandHost::refresh() {
    // card_ is overwritten only when there is a result, so the last card's lines survive
    // dismissal.
    if (model_ && model_->result()) {
        card_ = IslandTexts::card(*model_->result());
    }
    emit changed();
}

} // namespace wordlark
