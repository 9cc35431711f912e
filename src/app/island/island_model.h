#pragma once

#include "app/common/model_timer.h"
#include "app/dictation/dictation_outcome.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace wordlark {

// The island's result card and how long it stays: a card disappears after a quiet delay, never while the
// pointer is on it, and at once when closed.
class IslandModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(bool isHovering READ isHovering NOTIFY isHoveringChanged)

public:
    static constexpr std::chrono::milliseconds standardDismissDelay{8000};

    explicit IslandModel(std::chrono::milliseconds dismissDelay = standardDismissDelay,
                         QObject* parent = nullptr, const MakeTimer& makeTimer = makeQtTimer);

    const std::optional<ResultContent>& result() const { return result_; }
    // Calls `onChange` on every assignment, even of the same card, so the panel always matches it.
    void setResult(std::optional<ResultContent> result);
    bool hasResult() const { return result_.has_value(); }

    bool isHovering() const { return isHovering_; }

    // Clears the card after the delay, replacing any earlier countdown.
    Q_INVOKABLE void scheduleDismissal();
    // A countdown to clearing the card is running.
    bool isDismissalScheduled() const { return dismissal_->isActive(); }
    Q_INVOKABLE void dismiss();
    // The pointer entered (true) or left (false) the island.
    Q_INVOKABLE void setHovering(bool hovering);

    // Told whether a card is present after each assignment of `result`.
    std::function<void(bool)> onChange = [](bool) {
    };

signals:
    void resultChanged();
    void isHoveringChanged();

private:
    void assignHovering(bool hovering);

    std::optional<ResultContent> result_;
    bool isHovering_ = false;
    // Owned by the model, so a pending countdown ends with it and never reaches a destroyed model.
    std::unique_ptr<ModelTimer> dismissal_;
};

} // namespace wordlark
