/*
 * Holds the result card, the hover flag and the dismissal countdown. Setting a result does not
 * start the countdown; scheduleDismissal or the pointer leaving does.
 */
#include "app/island/island_model.h"

namespace wordlark {

IslandModel::IslandModel(std::chrono::milliseconds dismissDelay, QObject* parent, const MakeTimer& makeTimer)
    : QObject(parent), dismissal_(makeTimer(dismissDelay, true, [this] { dismiss(); })) {}

void IslandModel::setResult(std::optional<ResultContent> result) {
    // Compared before the move, which empties `result`.
    const bool changed = result != result_;
    result_ = std::move(result);
    if (changed) {
        emit resultChanged();
    }
    // onChange must stay callable, since calling an empty std::function throws.
    onChange(result_.has_value());
}

void IslandModel::scheduleDismissal() {
    // Starting a running timer restarts it: the earlier countdown is cancelled.
    dismissal_->start();
}

void IslandModel::dismiss() {
    dismissal_->stop();
    // Resets the flag so that the next card does not start out as hovered.
    assignHovering(false);
    setResult(std::nullopt);
}

void IslandModel::setHovering(bool hovering) {
    assignHovering(hovering);
    if (!result_) {
        return;
    }
    if (hovering) {
        dismissal_->stop();
    } else {
        // Leaving grants the full delay again, not the remainder.
        scheduleDismissal();
    }
}

void IslandModel::assignHovering(bool hovering) {
    if (hovering == isHovering_) {
        return;
    }
    isHovering_ = hovering;
    emit isHoveringChanged();
}

} // namespace wordlark
