/*
 * Registers the island's scenes, from hidden through recording and finishing to its result cards,
 * by way of one object built at static initialisation. Each entry pairs a view and a window size
 * with a function that drives a ModelSet into the wanted state and returns the properties for the
 * view. Those properties hold plain pointers into the ModelSet, which therefore has to outlive the
 * view.
 */
#include "views/scenes.h"

#include <QCoreApplication>
#include <QString>

namespace wordlark::fakes {
namespace {

QVariantMap islandView(ModelSet& models) {
    return {{"recording", QVariant::fromValue(models.recording.get())},
            {"model", QVariant::fromValue(models.island.get())}};
}

// The content is captured by value and stays const inside the lambda, so running a scene does not
// use its card up.
std::function<QVariantMap(ModelSet&)> withCard(ResultContent content) {
    return [content](ModelSet& models) {
        models.island->setResult(content);
        return islandView(models);
    };
}

// Seven seconds into a recording with some speech.
void record(ModelSet& models) {
    models.pressFn();
    for (const float level : {0.1f, 0.4f, 0.7f, 0.9f, 0.5f, 0.8f, 0.3f, 0.6f, 0.2f}) {
        models.recorder.onLevel(level);
    }
    // Only the models' clock moves, so the seven seconds cost no real waiting.
    models.now += std::chrono::seconds(7);
    QCoreApplication::processEvents();
}

std::string twelveLines() {
    std::string text;
    for (int line = 1; line <= 12; ++line) {
        text += QStringLiteral("%1. 오늘 회의에서 정한 일을 한 줄씩 적어 둡니다\n").arg(line).toStdString();
    }
    text.pop_back();
    return text;
}

const QString view = QStringLiteral("IslandOnDesktop");
const QSize panel{520, 360};

const SceneRegistration registration{{
    {"island-hidden", view, panel, islandView},
    {"island-recording", view, panel,
     [](ModelSet& models) {
         record(models);
         return islandView(models);
     }},
    {"island-finishing", view, panel,
     [](ModelSet& models) {
         // The hold is read when the transcription starts, so it must be set before the second
         // press.
         models.holdTranscription = true;
         models.pressFn();
         models.pressFn();
         return islandView(models);
     }},
    {"island-polished", view, panel,
     withCard(ResultContent::delivered("내일 오전 10시에 디자인 리뷰를 하고, 끝나면 배포 일정을 다시 정해요.",
                                       ResultDelivery::pastedAndSent, "Sonnet 5.5 · 구독 · 2.3초"))},
    {"island-unpolished", view, panel,
     withCard(ResultContent::delivered("내일 오전 열 시에 디자인 리뷰 하고 끝나면 배포 일정 다시 정하자",
                                       ResultDelivery::copied, "크레딧이 모자라 말한 그대로예요"))},
    {"island-not-copied", view, panel,
     withCard(
         ResultContent::delivered("내일 오전 열 시에 디자인 리뷰", ResultDelivery::notCopied, std::nullopt))},
    {"island-notice", view, panel,
     withCard(ResultContent::notice("말소리가 들리지 않았어요. 다시 말해 주세요"))},
    {"island-long", view, panel,
     withCard(ResultContent::delivered(twelveLines(), ResultDelivery::pasted, "Haiku 5.5 · 0.8초"))},
}};

} // namespace
} // namespace wordlark::fakes
