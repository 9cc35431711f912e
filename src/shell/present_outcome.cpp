#include "shell/present_outcome.h"

#include <QPointer>
#include <optional>

namespace wordlark {

namespace {

void showCard(IslandModel& island, ResultContent content) {
    island.setResult(std::move(content));
    if (!island.isHovering()) {
        island.scheduleDismissal();
    }
}

// The delivery may end after the next dictation started; its card then still shows what became of it.
QCoro::Task<> deliverAndShow(Delivery& delivery, QPointer<IslandModel> island, Outcome outcome,
                             std::optional<FrontmostApplication> startedInApp) {
    const bool submit = outcome.kind == Outcome::Kind::summary;
    const ResultDelivery delivered =
        co_await delivery.deliver(outcome.text, submit, outcome.copied, startedInApp);
    if (!island) {
        co_return;
    }
    if (auto content = resultContent(outcome, delivered, thisSystem)) {
        showCard(*island, std::move(*content));
    }
}

} // namespace

std::function<void(const Outcome&)> presentOutcome(RecordingModel& recording, IslandModel& island,
                                                   IslandPanel& panel, Delivery& delivery) {
    return [weakRecording = QPointer<RecordingModel>(&recording), &island, &panel,
            &delivery](const Outcome& outcome) {
        if (!weakRecording) {
            return;
        }
        switch (outcome.kind) {
        case Outcome::Kind::started:
            island.dismiss();
            panel.show();
            break;
        case Outcome::Kind::transcript:
        case Outcome::Kind::summary:
            // The application the user started speaking in, read now: the next recording may change it
            // before the delivery ends.
            deliverAndShow(delivery, &island, outcome, weakRecording->startedInApp());
            break;
        case Outcome::Kind::problem:
            showCard(island, ResultContent::notice(std::string(message(outcome.cause, thisSystem))));
            break;
        }
    };
}

} // namespace wordlark
