/*
 * Registers the named scenes of the home screen: idle, not ready, with a problem, without a speech
 * model, downloading one, recording and finishing. Each scene brings its models into the wanted
 * state through the same calls the app's tests use, then hands all five to the view. The order
 * inside a scene matters, since a key press or a download acts on what was set before it.
 */
#include "views/scenes.h"

#include <QCoreApplication>

namespace wordlark::fakes {
namespace {

QVariantMap homeView(ModelSet& models) {
    return {{"main", QVariant::fromValue(models.main.get())},
            {"recording", QVariant::fromValue(models.recording.get())},
            {"history", QVariant::fromValue(models.history.get())},
            {"setup", QVariant::fromValue(models.setup.get())},
            {"speech", QVariant::fromValue(models.speech.get())}};
}

const SceneRegistration registration{{
    {"home", "HomeView", {636, 580}, homeView},
    {"home-not-ready",
     "HomeView",
     {636, 580},
     [](ModelSet& models) {
         // With 1 stored, the fn key does not count as ready; refresh() below makes the setup read
         // it.
         models.fnUsage.stored = std::int64_t{1};
         models.setup->setSummaryBilling(SummaryBilling::creditOnly);
         models.setup->refresh();
         return homeView(models);
     }},
    {"home-problem",
     "HomeView",
     {636, 580},
     [](ModelSet& models) {
         models.setup->setSummaryOn(false);
         // Denied before the press, so that the press itself runs into the refusal and leaves a
         // problem to show.
         models.microphone.answer = MicrophoneAccess::denied;
         models.pressFn();
         return homeView(models);
     }},
    {"home-speech-model-missing",
     "HomeView",
     {636, 580},
     [](ModelSet& models) {
         models.uninstallSpeechModel(SpeechModelCatalogue::defaultModel().name);
         return homeView(models);
     }},
    {"home-speech-model-downloading",
     "HomeView",
     {636, 580},
     [](ModelSet& models) {
         models.uninstallSpeechModel(SpeechModelCatalogue::defaultModel().name);
         // A server that never answers keeps the download under way at a steady percentage.
         models.speechServer.reply(LocalHttpServer::Reply::Mode::neverAnswer);
         // 246 << 20 bytes is 246 MiB. They must be there before download(), which counts them as
         // already received.
         models.leavePartialSpeechModel(SpeechModelCatalogue::defaultModel().name, 246 << 20);
         models.speech->download();
         models.addHistory("내일 오전 회의 자료를 정리해 줘", "내일 오전 회의 자료를 정리해 주세요.");
         return homeView(models);
     }},
    {"home-recording",
     "HomeView",
     {636, 580},
     [](ModelSet& models) {
         models.pressFn();
         for (const float level : {0.1f, 0.4f, 0.8f, 0.55f, 1.0f, 0.3f, 0.65f, 0.2f, 0.45f}) {
             // Pending events are handled after every level, so the wave is built up step by step.
             models.recorder.onLevel(level);
             QCoreApplication::processEvents();
         }
         // The title then counts 1:05.
         models.now += std::chrono::seconds(65);
         return homeView(models);
     }},
    {"home-finishing",
     "HomeView",
     {636, 580},
     [](ModelSet& models) {
         models.setup->setSummaryModel(SummaryModel::gpt6Luna);
         // Set before the second press, which ends the recording; the held transcription keeps the
         // screen finishing.
         models.holdTranscription = true;
         models.pressFn();
         models.pressFn();
         return homeView(models);
     }},
}};

} // namespace
} // namespace wordlark::fakes
