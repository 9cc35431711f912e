/*
 * Walks the onboarding through its steps (microphone, hotkey, fn key, summary method, automatic
 * pasting, trying it out) over real models that stand on fake system services. The fixture builds
 * the models on first use, so a test shapes the fakes first and then calls begin, which opens the
 * first step still unmet. Later changes to a fake reach the onboarding through a setup refresh, a
 * simulated key or a fresh look for agents. Choices become stored settings when the method step is
 * left, and the last step ends the walk through onFinish.
 */
#include "app/onboarding/onboarding_model.h"
#include "support/fake_applications.h"
#include "support/fake_audio_inputs.h"
#include "support/fake_audio_recorder.h"
#include "support/fake_key_events.h"
#include "support/fake_keychain.h"
#include "support/fake_log.h"
#include "support/fake_permissions.h"
#include "support/fake_settings_store.h"
#include "support/fake_workspace.h"
#include "support/local_http_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace wordlark {
namespace {

using Step = OnboardingStep;
constexpr auto claude = SummaryProvider::claude;
constexpr auto chatGPT = SummaryProvider::chatGPT;

// A setup model over fakes, and the onboarding over it. The permissions start as a new user finds them:
// nothing granted, fn still busy; the default speech model is installed unless a test takes it away.
class OnboardingModelTest : public ::testing::Test {
protected:
    OnboardingModelTest() {
        microphone.state = MicrophoneAccess::undetermined;
        // A stored 1 means fn is taken by the system, and 0, as in grantEverything, means it is
        // free.
        fnUsage.stored = std::int64_t{1};
        std::filesystem::create_directories(speechDownloads.folder());
        // The model counts as installed once a file is at its path; these few bytes are enough for
        // that.
        std::ofstream(speechDownloads.path(SpeechModelCatalogue::defaultModel())) << "ggml";
    }

    // Built on first use, so each test first shapes the fakes it starts from.
    OnboardingModel& onboarding() {
        // The first call fixes the starting state: the key is heard or not at that moment, so
        // keyHeard has to be set before it. Later calls return the same object.
        if (!onboarding_) {
            setup_ = std::make_unique<SetupModel>(SetupPorts{settings, keys, microphone, inputMonitoring,
                                                             fnUsage, accessibility, audioInputs, recorder,
                                                             systemSettings, applications, log},
                                                  [] {});
            speech_ = std::make_unique<SpeechModelModel>(speechDownloads, settings);
            dictationKey_ = std::make_unique<DictationKeyModel>(monitor, settings, systemSettings, log);
            // The monitor has to be running before the key is touched, or the touch would not be
            // heard.
            monitor.start();
            if (keyHeard) {
                keyEvents.touchFn();
            }
            // The agents are captured by reference through this and copied at each call, so a test
            // can change them after the onboarding exists.
            onboarding_ = std::make_unique<OnboardingModel>(*setup_, *speech_, *dictationKey_, settings,
                                                            systemSettings, [this] { return agents; });
            onboarding_->onFinish = [this] {
                ++finishes;
            };
        }
        return *onboarding_;
    }

    // Goes through onboarding() because the setup model is built there; the pointer is null before
    // that.
    SetupModel& setup() {
        onboarding();
        return *setup_;
    }

    SpeechModelModel& speech() {
        onboarding();
        return *speech_;
    }

    // Removes only the file. A speech model already built learns of it at its next refresh.
    void uninstallSpeechModel() {
        std::filesystem::remove(speechDownloads.path(SpeechModelCatalogue::defaultModel()));
    }

    // Changes the fakes alone, so once the models exist a refresh is needed for this to show.
    void grantEverything() {
        microphone.state = MicrophoneAccess::granted;
        inputMonitoring.granted = true;
        fnUsage.stored = std::int64_t{0};
    }

    void saveKey(SummaryProvider provider) {
        setup().setApiKeyDraft(provider, "test-key");
        // Saving is a coroutine; waitFor runs the event loop until it is done, so the key can be
        // checked right after.
        QCoro::waitFor(setup().saveKey(provider));
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(setup().savedAPIKeys().contains(provider));
    }

    // Begins with everything granted and stands on the method step.
    void beginOnMethodStep() {
        // This has to come before onboarding() is first called and before begin, since begin picks
        // the step from the permissions it finds.
        grantEverything();
        onboarding().begin();
        ASSERT_EQ(onboarding().step(), Step::summaryMethod);
    }

    // Reads the store directly, past the models, and gives an invalid QVariant for a setting never
    // written.
    QVariant stored(const char* key) const { return settings.values.value(QString::fromLatin1(key)); }

    fakes::FakeSettingsStore settings;
    fakes::FakeKeychain keychain;
    // Works on the keychain above, so it has to be declared after it.
    APIKeyStore keys{keychain};
    fakes::FakeMicrophoneAccess microphone;
    fakes::FakeInputMonitoringAccess inputMonitoring;
    fakes::FakeFnUsage fnUsage;
    fakes::FakeAccessibility accessibility;
    fakes::FakeAudioInputs audioInputs;
    fakes::FakeAudioRecorder recorder;
    fakes::FakeLog log;
    fakes::FakeSystemSettings systemSettings;
    fakes::FakeApplications applications;
    fakes::FakeKeyEvents keyEvents;
    // Takes the fake key events and the log, both declared earlier; its callback does nothing
    // because these tests start no dictation.
    FnKeyMonitor monitor{keyEvents, log, [] {
                         }};
    // Whether the fn key is heard before the walk begins, as on a keyboard that sends it.
    bool keyHeard = true;
    ProviderSet agents;
    int finishes = 0;
    // A fresh folder for each test, removed with the fixture, so model files never carry over.
    QTemporaryDir folder;
    fakes::LocalHttpServer speechServer;
    // Needs the folder's path and the local server's address, so both must exist before it.
    // Downloads go to that server instead of the network.
    SpeechModelDownloads speechDownloads{std::filesystem::path(folder.path().toStdString()) / "models",
                                         QUrl(speechServer.base()), log};

private:
    // These come last in the class and in order of dependence. Members are destroyed in reverse,
    // so the onboarding goes before the models it refers to, and those go before the fakes.
    std::unique_ptr<SetupModel> setup_;
    std::unique_ptr<SpeechModelModel> speech_;
    std::unique_ptr<DictationKeyModel> dictationKey_;
    std::unique_ptr<OnboardingModel> onboarding_;
};

TEST_F(OnboardingModelTest, AKeyboardThatNeverSentTheKeyKeepsTheKeyboardStepUntilAKeyIsHeard) {
    grantEverything();
    // Set before the first onboarding() call, which is where the touch would be sent.
    keyHeard = false;
    onboarding().begin();

    EXPECT_EQ(onboarding().step(), Step::hotkey);
    EXPECT_FALSE(onboarding().canContinue());

    QSignalSpy frameChanges(&onboarding(), &OnboardingModel::frameChanged);
    // After act the next key pressed is taken as the dictation key, so pressing right Ctrl both
    // proves a working key and stores it.
    onboarding().dictationKey()->act();
    keyEvents.pressKey("KEY_RIGHTCTRL");

    EXPECT_TRUE(onboarding().canContinue());
    EXPECT_GE(frameChanges.count(), 1);
    EXPECT_EQ(onboarding().step(), Step::hotkey) << "the step waits for continue";
    EXPECT_EQ(stored("hotkeyKey"), QVariant(QStringLiteral("KEY_RIGHTCTRL")));
}

TEST_F(OnboardingModelTest, WithEverythingGrantedItOpensOnTheMethodStepAndGoesBackToFnKey) {
    grantEverything();
    // Agents are looked for when the method step is entered, and here begin enters it, so they
    // have to be set first.
    agents = {chatGPT};
    onboarding().begin();

    EXPECT_EQ(onboarding().step(), Step::summaryMethod);
    EXPECT_EQ(onboarding().found(), ProviderSet{chatGPT});
    EXPECT_TRUE(onboarding().canGoBack());
    EXPECT_FALSE(onboarding().canContinue()) << "no method chosen yet";

    // Only the way forward skips finished steps; back goes to the step just before, even though it
    // is already done.
    onboarding().goBack();
    EXPECT_EQ(onboarding().step(), Step::fnKey) << "going back does not skip done steps";
    EXPECT_EQ(onboarding().continueTitle(), "다음");
    EXPECT_TRUE(onboarding().canContinue());
}

TEST_F(OnboardingModelTest, NothingGrantedStartsOnTheMicrophoneStepWithoutBack) {
    onboarding().begin();
    EXPECT_EQ(onboarding().step(), Step::microphone);
    EXPECT_FALSE(onboarding().canGoBack());
    EXPECT_FALSE(onboarding().canContinue());
    EXPECT_EQ(onboarding().continueTitle(), "다음");

    // Both calls must do nothing: there is no step before the first, and the microphone is not
    // granted yet.
    onboarding().goBack();
    onboarding().goNext();
    EXPECT_EQ(onboarding().step(), Step::microphone);
}

TEST_F(OnboardingModelTest, ContinueWaitsForInputMonitoringAndThenSkipsTheFreeFnKey) {
    microphone.state = MicrophoneAccess::granted;
    fnUsage.stored = std::int64_t{0};
    onboarding().begin();
    ASSERT_EQ(onboarding().step(), Step::hotkey);
    EXPECT_FALSE(onboarding().canContinue());

    // goNext checks canContinue itself, so calling it on an unmet step is harmless.
    onboarding().goNext();
    EXPECT_EQ(onboarding().step(), Step::hotkey);

    QSignalSpy frameChanges(&onboarding(), &OnboardingModel::frameChanged);
    // The fake sends no notice of its own. The refresh reads the permission again, and that is
    // what updates the onboarding.
    inputMonitoring.granted = true;
    setup().refresh();
    EXPECT_TRUE(onboarding().canContinue());
    EXPECT_EQ(frameChanges.count(), 1);
    EXPECT_EQ(onboarding().step(), Step::hotkey) << "the step never advances by itself";

    onboarding().goNext();
    EXPECT_EQ(onboarding().step(), Step::summaryMethod);
}

TEST_F(OnboardingModelTest, SignUpKeepsContinueDisabled) {
    beginOnMethodStep();
    // Signing up leads to no settings that could be planned, so continue stays disabled and
    // nothing is written.
    onboarding().setSummaryMethod(SummaryMethod::signUp);

    EXPECT_FALSE(onboarding().plannedSettings());
    EXPECT_FALSE(onboarding().canContinue());
    onboarding().goNext();
    EXPECT_EQ(onboarding().step(), Step::summaryMethod);
    EXPECT_EQ(settings.writes, 0);
}

TEST_F(OnboardingModelTest, ApiKeyWaitsForASavedKeyThenStoresCreditOnlyAndTheModel) {
    beginOnMethodStep();
    onboarding().setSummaryMethod(SummaryMethod::apiKey);
    EXPECT_FALSE(onboarding().canContinue());
    // Without a saved key no provider is usable, so there is no model to fall back on.
    EXPECT_FALSE(onboarding().effectiveModel());

    QSignalSpy frameChanges(&onboarding(), &OnboardingModel::frameChanged);
    saveKey(claude);
    EXPECT_TRUE(onboarding().canContinue());
    EXPECT_EQ(frameChanges.count(), 1);
    EXPECT_EQ(onboarding().effectiveModel(), SummaryModel::sonnet) << "the current setting is kept";

    // The preference wins because the saved key belongs to the same provider. Nothing is stored
    // until goNext.
    onboarding().setPreferredModel(SummaryModel::haiku);
    onboarding().goNext();
    EXPECT_EQ(stored("summaryOn"), QVariant(true));
    EXPECT_EQ(stored("summaryBilling"), QVariant(QStringLiteral("creditOnly")));
    EXPECT_EQ(stored("summaryModel"), QVariant(QStringLiteral("claude-haiku-5-5")));
    EXPECT_EQ(setup().summaryModel(), SummaryModel::haiku);
    EXPECT_EQ(onboarding().step(), Step::autoPaste);
}

TEST_F(OnboardingModelTest, SubscriptionUsesTheFoundAgentsModelWhenThePreferredOneIsUnavailable) {
    grantEverything();
    // Has to precede beginOnMethodStep, whose begin call looks for the agents.
    agents = {chatGPT};
    beginOnMethodStep();
    onboarding().setSummaryMethod(SummaryMethod::subscription);
    onboarding().setPreferredModel(SummaryModel::haiku);
    // Only the other provider's agent was found, so the preferred model cannot be used and the
    // found agent's model takes its place.
    EXPECT_EQ(onboarding().effectiveModel(), SummaryModel::gpt6Luna);

    onboarding().goNext();
    EXPECT_EQ(stored("summaryOn"), QVariant(true));
    EXPECT_EQ(stored("summaryBilling"), QVariant(QStringLiteral("subscriptionOnly")));
    EXPECT_EQ(stored("summaryModel"), QVariant(QStringLiteral("gpt-6-luna")));
}

TEST_F(OnboardingModelTest, AgentsAreLookedForAgainWhenTheMethodStepIsEntered) {
    beginOnMethodStep();
    onboarding().setSummaryMethod(SummaryMethod::subscription);
    EXPECT_FALSE(onboarding().canContinue()) << "no agent installed";

    onboarding().goBack();
    // The change comes while another step is showing, so only entering the method step again can
    // pick it up.
    agents = {claude};
    onboarding().goNext();
    EXPECT_EQ(onboarding().found(), ProviderSet{claude});
    EXPECT_TRUE(onboarding().canContinue()) << "the choice survives the way back and forth";
}

TEST_F(OnboardingModelTest, OffStoresPolishingOffAndStoresBillingAndModelAgainUnchanged) {
    // Values that differ from those the other tests expect to be written show that these are kept
    // and not replaced by defaults.
    settings.values.insert("summaryBilling", QStringLiteral("subscriptionOnly"));
    settings.values.insert("summaryModel", QStringLiteral("gpt-6-luna"));
    beginOnMethodStep();
    onboarding().setSummaryMethod(SummaryMethod::off);
    EXPECT_TRUE(onboarding().canContinue());

    const int writesBefore = settings.writes;
    onboarding().goNext();
    // The three writes are the switch, the billing and the model. The last two are written again
    // with the values they already had.
    EXPECT_EQ(settings.writes - writesBefore, 3);
    EXPECT_EQ(stored("summaryOn"), QVariant(false));
    EXPECT_EQ(stored("summaryBilling"), QVariant(QStringLiteral("subscriptionOnly")));
    EXPECT_EQ(stored("summaryModel"), QVariant(QStringLiteral("gpt-6-luna")));
}

TEST_F(OnboardingModelTest, AutoPasteAlreadyOnAndAllowedIsSkipped) {
    // Both parts are needed for this step to count as done: the setting is on and Accessibility is
    // granted.
    settings.values.insert("autoPaste", true);
    accessibility.trusted = true;
    beginOnMethodStep();
    onboarding().setSummaryMethod(SummaryMethod::off);

    onboarding().goNext();
    EXPECT_EQ(onboarding().step(), Step::tryIt);
}

TEST_F(OnboardingModelTest, AutoPasteNotDoneCanBeSkippedWithoutTurningPastingOn) {
    beginOnMethodStep();
    onboarding().setSummaryMethod(SummaryMethod::off);
    onboarding().goNext();
    ASSERT_EQ(onboarding().step(), Step::autoPaste);

    EXPECT_TRUE(onboarding().continueSkips());
    EXPECT_EQ(onboarding().continueTitle(), "건너뛰기");
    EXPECT_TRUE(onboarding().canContinue());

    onboarding().goNext();
    EXPECT_EQ(onboarding().step(), Step::tryIt);
    EXPECT_FALSE(setup().autoPaste());
    // Skipping must not write even a false, so the setting stays absent.
    EXPECT_FALSE(settings.contains("autoPaste"));
}

TEST_F(OnboardingModelTest, TurningAutoPasteOnAsksForAccessibilityThenOpensItsSettings) {
    beginOnMethodStep();
    onboarding().go(Step::autoPaste);

    // The first call switches pasting on and brings up the system's prompt. Later calls, while
    // access is still missing, open the settings page instead.
    onboarding().turnOnAutoPaste();
    EXPECT_TRUE(setup().autoPaste());
    EXPECT_EQ(accessibility.prompts, 1);
    EXPECT_TRUE(systemSettings.opened.empty());
    EXPECT_TRUE(onboarding().continueSkips()) << "still waiting for Accessibility";

    onboarding().turnOnAutoPaste();
    ASSERT_EQ(systemSettings.opened.size(), 1U);
    EXPECT_EQ(systemSettings.opened.front(),
              QUrl(QString::fromUtf8(SystemSettingsAddress::accessibility.data(),
                                     static_cast<qsizetype>(SystemSettingsAddress::accessibility.size()))));

    accessibility.trusted = true;
    setup().refresh();
    EXPECT_FALSE(onboarding().continueSkips());
    EXPECT_EQ(onboarding().continueTitle(), "다음");
}

QUrl addressOf(std::string_view address) {
    // The length is passed along because a string_view need not end in a null character.
    return QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
}

TEST_F(OnboardingModelTest, TheMicrophoneButtonAsksOnceAndOpensTheSettingsAfterADenial) {
    onboarding().begin();
    microphone.answer = MicrophoneAccess::denied;
    onboarding().allowMicrophone();
    // The answer to the request arrives through the event loop, so the test waits for the setup
    // model to show it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return setup().microphone() == MicrophoneAccess::denied; }, 2000));
    EXPECT_EQ(microphone.requests, 1);
    EXPECT_TRUE(systemSettings.opened.empty()) << "the system's prompt, not the settings";

    onboarding().allowMicrophone();
    EXPECT_EQ(microphone.requests, 1) << "a denial is not asked again";
    ASSERT_EQ(systemSettings.opened.size(), 1U);
    EXPECT_EQ(systemSettings.opened.front(), addressOf(SystemSettingsAddress::microphone));

    microphone.state = MicrophoneAccess::granted;
    setup().refresh();
    // With access granted the button does nothing: neither the request count nor the opened pages
    // grow.
    onboarding().allowMicrophone();
    EXPECT_EQ(microphone.requests, 1);
    EXPECT_EQ(systemSettings.opened.size(), 1U);
}

TEST_F(OnboardingModelTest, InputMonitoringGrantedAtThePromptOpensNoSettings) {
    microphone.state = MicrophoneAccess::granted;
    onboarding().begin();
    ASSERT_EQ(onboarding().step(), Step::hotkey);

    int starts = 0;
    // The callback stands for starting the key listener, which is when the system would prompt.
    // Access is read again afterwards, and the settings open only if it is still missing.
    onboarding().allowInputMonitoring([&] {
        ++starts;
        inputMonitoring.granted = true;
    });
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(setup().hotkeyAllowed()) << "read again right after the prompt";
    EXPECT_TRUE(onboarding().canContinue());
    EXPECT_TRUE(systemSettings.opened.empty());
}

TEST_F(OnboardingModelTest, InputMonitoringStillMissingOpensItsSettings) {
    onboarding().begin();
    int starts = 0;
    // This callback grants nothing, so the second reading still finds access missing.
    onboarding().allowInputMonitoring([&] { ++starts; });
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(setup().hotkeyAllowed());
    ASSERT_EQ(systemSettings.opened.size(), 1U);
    EXPECT_EQ(systemSettings.opened.front(), addressOf(SystemSettingsAddress::inputMonitoring));
}

TEST_F(OnboardingModelTest, TheFnKeyButtonOpensTheKeyboardSettings) {
    onboarding().openKeyboardSettings();
    ASSERT_EQ(systemSettings.opened.size(), 1U);
    EXPECT_EQ(systemSettings.opened.front(), addressOf(SystemSettingsAddress::keyboard));
}

TEST_F(OnboardingModelTest, TryItTitleFollowsTheLastOutcome) {
    beginOnMethodStep();
    onboarding().go(Step::tryIt);
    EXPECT_EQ(onboarding().continueTitle(), "건너뛰기");
    EXPECT_TRUE(onboarding().continueSkips());

    // The last argument of the outcome does not reach the result; the true in the expected value
    // marks a polished text.
    onboarding().receive(
        Outcome::summary("회의 자료 정리해 줘", SummaryModel::haiku, SummaryRoute::credit, 1.2, true));
    EXPECT_EQ(onboarding().tryResult(), TryResult::text("회의 자료 정리해 줘", true));
    EXPECT_EQ(onboarding().continueTitle(), "시작하기");
    EXPECT_FALSE(onboarding().continueSkips());

    // A later problem replaces the earlier success, and the button goes back to skipping.
    onboarding().receive(Outcome::problem(Problem::nothingHeard));
    EXPECT_EQ(onboarding().tryResult(),
              TryResult::problem(std::string(message(Problem::nothingHeard, thisSystem))));
    EXPECT_EQ(onboarding().continueTitle(), "건너뛰기");

    // A plain transcript also counts as a successful try, but is marked as not polished.
    onboarding().receive(Outcome::transcript("내일 회의", std::nullopt, claude, true));
    EXPECT_EQ(onboarding().tryResult(), TryResult::text("내일 회의", false));

    QSignalSpy resultChanges(&onboarding(), &OnboardingModel::tryResultChanged);
    onboarding().receive(Outcome::started());
    // The first start already cleared the result, so this one changes nothing and sends no signal.
    onboarding().receive(Outcome::started());
    EXPECT_FALSE(onboarding().tryResult());
    EXPECT_EQ(resultChanges.count(), 1);
}

TEST_F(OnboardingModelTest, AMissingSpeechModelIsNoFailedTry) {
    beginOnMethodStep();
    onboarding().go(Step::tryIt);
    for (const Problem problem : {Problem::speechModelMissing, Problem::speechModelDownloading}) {
        // Puts a result in place first, so the check shows that the model problem clears it and
        // not merely that none was set.
        onboarding().receive(Outcome::problem(Problem::nothingHeard));
        ASSERT_TRUE(onboarding().tryResult());
        onboarding().receive(Outcome::problem(problem));
        EXPECT_FALSE(onboarding().tryResult()) << message(problem, thisSystem);
        EXPECT_EQ(onboarding().continueTitle(), "건너뛰기");
    }
}

TEST_F(OnboardingModelTest, BeginDownloadsTheChosenSpeechModelOnlyWhenNoneIsInstalled) {
    const SpeechModelInfo& small = *SpeechModelCatalogue::find("small");
    settings.values.insert(QStringLiteral("speechModel"), QStringLiteral("small"));
    // Keeps the download running for the whole test, so its state can be checked without a race.
    speechServer.reply(fakes::LocalHttpServer::Reply::Mode::neverAnswer);

    // The default model hears until the chosen one is downloaded by hand.
    onboarding().begin();
    // Small is chosen but not present, yet the installed default is enough to dictate with, so
    // nothing is fetched.
    EXPECT_FALSE(speechDownloads.isDownloading(small));

    uninstallSpeechModel();
    // The file was removed behind the model's back, and begin decides on what the model last saw.
    speech().refresh();
    onboarding().begin();
    EXPECT_TRUE(speechDownloads.isDownloading(small));
    EXPECT_EQ(speech().status().state, SpeechModelTexts::State::downloading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speechServer.requests.isEmpty(); }, 2000));
    EXPECT_EQ(speechServer.requests.front().path, "/ggml-small.bin");

    // Showing the window again does not start a second one.
    onboarding().begin();
    // Gives a wrongly started second request time to arrive; without the wait the count could be
    // checked too early.
    QTest::qWait(50);
    EXPECT_EQ(speechServer.requests.size(), 1);
}

TEST_F(OnboardingModelTest, OutcomesOnOtherStepsAreIgnored) {
    beginOnMethodStep();
    // The method step is showing, so a dictation finished meanwhile is not taken as a try.
    onboarding().receive(Outcome::transcript("내일 회의", std::nullopt, claude, true));
    EXPECT_FALSE(onboarding().tryResult());
}

TEST_F(OnboardingModelTest, ContinuingFromTryItFinishesOnce) {
    beginOnMethodStep();
    onboarding().go(Step::tryIt);
    onboarding().receive(Outcome::transcript("내일 회의", std::nullopt, claude, true));

    onboarding().goNext();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(stored("onboardingFinished"), QVariant(true));
    // The step stays where it is after the end; closing the window is left to whoever set
    // onFinish.
    EXPECT_EQ(onboarding().step(), Step::tryIt);
}

TEST_F(OnboardingModelTest, SkippingTryItAlsoFinishes) {
    beginOnMethodStep();
    onboarding().go(Step::tryIt);
    // No outcome has been received, so this is the skip, and it finishes in the same way as a
    // successful try.
    onboarding().goNext();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(stored("onboardingFinished"), QVariant(true));
}

TEST_F(OnboardingModelTest, LeavingTheMicrophoneStepStopsARunningCheck) {
    onboarding().begin();
    ASSERT_EQ(onboarding().step(), Step::microphone);
    setup().startListening();
    ASSERT_TRUE(setup().isListening());

    onboarding().go(Step::hotkey);
    EXPECT_FALSE(setup().isListening());
    // The recorder itself has to stop too, not just the flag in the setup model, or the microphone
    // would stay in use.
    EXPECT_FALSE(recorder.running);

    // Only the microphone step owns the check.
    setup().startListening();
    onboarding().go(Step::fnKey);
    EXPECT_TRUE(setup().isListening());
}

TEST_F(OnboardingModelTest, ContinuingFromTheMicrophoneStepStopsTheCheckToo) {
    onboarding().begin();
    setup().startListening();
    // goNext works only once the step is met, so access is granted while the check is running.
    microphone.state = MicrophoneAccess::granted;
    setup().refresh();

    onboarding().goNext();
    EXPECT_EQ(onboarding().step(), Step::hotkey);
    EXPECT_FALSE(setup().isListening());
}

TEST_F(OnboardingModelTest, BeginForgetsTheChoiceAndRestartsAtTheFirstUnmetStep) {
    beginOnMethodStep();
    onboarding().setSummaryMethod(SummaryMethod::off);
    onboarding().setPreferredModel(SummaryModel::haiku);
    onboarding().go(Step::tryIt);
    onboarding().receive(Outcome::transcript("내일 회의", std::nullopt, claude, true));

    // Changed before the second begin to show that it looks for agents afresh along with clearing
    // the choices.
    agents = {claude, chatGPT};
    onboarding().begin();
    EXPECT_EQ(onboarding().step(), Step::summaryMethod);
    EXPECT_FALSE(onboarding().summaryMethod());
    EXPECT_FALSE(onboarding().preferredModel());
    EXPECT_FALSE(onboarding().tryResult());
    EXPECT_EQ(onboarding().found(), (ProviderSet{claude, chatGPT}));
}

TEST_F(OnboardingModelTest, ObserversHearOnlyOfChanges) {
    beginOnMethodStep();
    QSignalSpy stepChanges(&onboarding(), &OnboardingModel::stepChanged);
    QSignalSpy methodChanges(&onboarding(), &OnboardingModel::summaryMethodChanged);
    QSignalSpy frameChanges(&onboarding(), &OnboardingModel::frameChanged);

    // The next three calls repeat the current state: the same step, a method that is already
    // unset, and permissions that have not changed.
    onboarding().go(Step::summaryMethod);
    onboarding().setSummaryMethod(std::nullopt);
    setup().refresh();
    EXPECT_EQ(stepChanges.count(), 0);
    EXPECT_EQ(methodChanges.count(), 0);
    EXPECT_EQ(frameChanges.count(), 0);

    onboarding().setSummaryMethod(SummaryMethod::off);
    // Choosing the same method again is no change, so both counts stay at one.
    onboarding().setSummaryMethod(SummaryMethod::off);
    EXPECT_EQ(methodChanges.count(), 1);
    EXPECT_EQ(frameChanges.count(), 1);
}

} // namespace
} // namespace wordlark
