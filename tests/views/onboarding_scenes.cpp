#include "views/scenes.h"

#include <QTest>
#include <cstdio>

namespace wordlark::fakes {
namespace {

constexpr QSize windowSize{560, 640};

// The walk begun over the models as they are, then moved to `step`; outcomes reach the try-it step.
QVariantMap onboardingOn(ModelSet& models, OnboardingStep step) {
    models.recording->outcomeListeners = {[&models](const Outcome& outcome) {
        models.onboarding->receive(outcome);
    }};
    models.setup->refresh();
    models.onboarding->begin();
    models.onboarding->go(step);
    return models.onboardingViewProperties();
}

// A scene whose state never comes is drawn anyway, and said so.
void waitFor(const std::function<bool()>& condition) {
    if (!QTest::qWaitFor(condition, 2000)) {
        std::fprintf(stderr, "an onboarding scene did not reach its state\n");
    }
}

const SceneRegistration registration{{
    {"onboarding-microphone", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.microphone.state = MicrophoneAccess::undetermined;
         return onboardingOn(models, OnboardingStep::microphone);
     }},
    {"onboarding-microphone-denied", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.microphone.state = MicrophoneAccess::denied;
         return onboardingOn(models, OnboardingStep::microphone);
     }},
    {"onboarding-microphone-granted", "OnboardingView", windowSize,
     [](ModelSet& models) {
         return onboardingOn(models, OnboardingStep::microphone);
     }},
    {"onboarding-hotkey", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.inputMonitoring.granted = false;
         return onboardingOn(models, OnboardingStep::hotkey);
     }},
    {"onboarding-key-unheard", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.forgetTheKeyWasHeard();
         return onboardingOn(models, OnboardingStep::hotkey);
     }},
    {"onboarding-key-refused", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.forgetTheKeyWasHeard();
         QVariantMap properties = onboardingOn(models, OnboardingStep::hotkey);
         models.unheardDictationKey->act();
         models.keyEvents.pressKey("KEY_A");
         return properties;
     }},
    {"onboarding-key-chosen", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.forgetTheKeyWasHeard();
         QVariantMap properties = onboardingOn(models, OnboardingStep::hotkey);
         models.unheardDictationKey->act();
         models.keyEvents.pressKey("KEY_RIGHTCTRL");
         return properties;
     }},
    {"onboarding-fnkey", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.fnUsage.stored = std::int64_t{1};
         return onboardingOn(models, OnboardingStep::fnKey);
     }},
    {"onboarding-method", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.agents = {SummaryProvider::claude, SummaryProvider::chatGPT};
         return onboardingOn(models, OnboardingStep::summaryMethod);
     }},
    {"onboarding-method-none-found", "OnboardingView", windowSize,
     [](ModelSet& models) {
         return onboardingOn(models, OnboardingStep::summaryMethod);
     }},
    {"onboarding-method-apikey", "OnboardingView", windowSize,
     [](ModelSet& models) {
         QVariantMap properties = onboardingOn(models, OnboardingStep::summaryMethod);
         models.onboarding->setSummaryMethod(SummaryMethod::apiKey);
         return properties;
     }},
    {"onboarding-method-apikey-saved", "OnboardingView", windowSize,
     [](ModelSet& models) {
         QVariantMap properties = onboardingOn(models, OnboardingStep::summaryMethod);
         models.onboarding->setSummaryMethod(SummaryMethod::apiKey);
         models.setup->setKeyDraftOf(0, QStringLiteral("sk-ant-scene"));
         models.setup->saveKeyOf(0);
         waitFor([&models] { return models.setup->savedAPIKeys().contains(SummaryProvider::claude); });
         models.keychain.writeFailure = -25299;
         models.setup->setKeyDraftOf(1, QStringLiteral("sk-proj-scene"));
         models.setup->saveKeyOf(1);
         waitFor([&models] { return models.setup->failedAPIKeys().contains(SummaryProvider::chatGPT); });
         return properties;
     }},
    {"onboarding-method-subscription", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.agents = {SummaryProvider::chatGPT};
         QVariantMap properties = onboardingOn(models, OnboardingStep::summaryMethod);
         models.onboarding->setSummaryMethod(SummaryMethod::subscription);
         return properties;
     }},
    {"onboarding-autopaste", "OnboardingView", windowSize,
     [](ModelSet& models) {
         return onboardingOn(models, OnboardingStep::autoPaste);
     }},
    {"onboarding-autopaste-on", "OnboardingView", windowSize,
     [](ModelSet& models) {
         QVariantMap properties = onboardingOn(models, OnboardingStep::autoPaste);
         models.setup->setAutoPaste(true);
         return properties;
     }},
    {"onboarding-tryit", "OnboardingView", windowSize,
     [](ModelSet& models) {
         return onboardingOn(models, OnboardingStep::tryIt);
     }},
    {"onboarding-tryit-recording", "OnboardingView", windowSize,
     [](ModelSet& models) {
         QVariantMap properties = onboardingOn(models, OnboardingStep::tryIt);
         models.pressFn();
         models.now += std::chrono::seconds(7);
         waitFor([&models] { return models.recording->elapsed() == "0:07"; });
         return properties;
     }},
    {"onboarding-tryit-polished", "OnboardingView", windowSize,
     [](ModelSet& models) {
         QVariantMap properties = onboardingOn(models, OnboardingStep::tryIt);
         models.polishing = SummaryOutcome::summary("내일 오전에 회의 자료를 정리해 주세요.");
         models.dictate();
         waitFor([&models] { return models.onboarding->tryResult().has_value(); });
         return properties;
     }},
    // The first run without a speech model starts its download; a part already there shows some progress.
    {"onboarding-tryit-downloading", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.uninstallSpeechModel(SpeechModelCatalogue::defaultModel().name);
         models.speechServer.reply(LocalHttpServer::Reply::Mode::neverAnswer);
         models.leavePartialSpeechModel(SpeechModelCatalogue::defaultModel().name, 246 << 20);
         return onboardingOn(models, OnboardingStep::tryIt);
     }},
    {"onboarding-tryit-download-failed", "OnboardingView", windowSize,
     [](ModelSet& models) {
         models.uninstallSpeechModel(SpeechModelCatalogue::defaultModel().name);
         QVariantMap properties = onboardingOn(models, OnboardingStep::tryIt);
         waitFor([&models] { return !models.speech->failure().isEmpty(); });
         return properties;
     }},
    {"onboarding-tryit-problem", "OnboardingView", windowSize,
     [](ModelSet& models) {
         QVariantMap properties = onboardingOn(models, OnboardingStep::tryIt);
         models.transcription = TranscriptionOutcome::finished(Transcript::nothingHeard(), {});
         models.dictate();
         waitFor([&models] { return models.onboarding->tryResult().has_value(); });
         return properties;
     }},
}};

} // namespace
} // namespace wordlark::fakes
