/*
 * Drives the first-run walk: it holds the current step, the method and model choices and the last
 * tried dictation, and works out from these and the live setup state which steps are done. The
 * private setters compare first, then store, signal and call updateFrame(), which derives the
 * footer from the step and doneSteps(). begin() has to run to scan for agents and pick the
 * starting step; after that go(), goBack() and goNext() move the walk, and receive() feeds it
 * dictation outcomes.
 */
#include "app/onboarding/onboarding_model.h"

#include "summary/summary_method.h"

namespace wordlark {

OnboardingModel::OnboardingModel(SetupModel& setup, SpeechModelModel& speech, DictationKeyModel& dictationKey,
                                 SettingsStore& settings, SystemSettings& systemSettings,
                                 FindAgents findAgents, QObject* parent)
    : QObject(parent), setup_(setup), speech_(speech), dictationKey_(dictationKey), settings_(settings),
      systemSettings_(systemSettings), findAgents_(std::move(findAgents)) {
    // Everything the done steps and the planned settings read from the setup model.
    for (auto changed :
         {&SetupModel::microphoneChanged, &SetupModel::hotkeyAllowedChanged, &SetupModel::fnKeyFreeChanged,
          &SetupModel::autoPasteChanged, &SetupModel::pasteAllowedChanged, &SetupModel::savedAPIKeysChanged,
          &SetupModel::summaryModelChanged, &SetupModel::summaryOnChanged,
          &SetupModel::summaryBillingChanged}) {
        connect(&setup_, changed, this, &OnboardingModel::updateFrame);
    }
    connect(&dictationKey_, &DictationKeyModel::changed, this, &OnboardingModel::updateFrame);
    // No signal has arrived yet, so the footer for the initial microphone step is computed here;
    // otherwise the getters would return a default Footer.
    updateFrame();
}

void OnboardingModel::setSummaryMethod(OptionalSummaryMethod method) {
    if (method == summaryMethod_) {
        return;
    }
    summaryMethod_ = method;
    emit summaryMethodChanged();
    // The choice decides whether plannedSettings() has a value, and with it whether the method
    // step is done, so the footer may change too.
    updateFrame();
}

void OnboardingModel::setPreferredModel(OptionalSummaryModel model) {
    if (model == preferredModel_) {
        return;
    }
    preferredModel_ = model;
    emit preferredModelChanged();
    updateFrame();
}

// Built anew on each call and never cached, so a permission that is withdrawn makes its step
// undone again.
Onboarding::DoneSteps OnboardingModel::doneSteps() const {
    Onboarding::DoneSteps done;
    if (setup_.microphone() == MicrophoneAccess::granted) {
        done.insert(OnboardingStep::microphone);
    }
    // Most PC keyboards send nothing for fn: being allowed to read them is not enough.
    if (setup_.hotkeyAllowed() && dictationKey_.seen()) {
        done.insert(OnboardingStep::hotkey);
    }
    if (setup_.fnKeyFree()) {
        done.insert(OnboardingStep::fnKey);
    }
    if (plannedSettings()) {
        done.insert(OnboardingStep::summaryMethod);
    }
    if (setup_.autoPaste() && setup_.pasteAllowed()) {
        done.insert(OnboardingStep::autoPaste);
    }
    // A problem does not complete the step, and a new recording clears the result, so the step is
    // undone again until text arrives.
    if (tryResult_ && tryResult_->kind == TryResult::Kind::text) {
        done.insert(OnboardingStep::tryIt);
    }
    return done;
}

OptionalSummaryModel OnboardingModel::effectiveModel() const {
    if (!summaryMethod_) {
        return std::nullopt;
    }
    return model(*summaryMethod_, preferredModel_.value_or(setup_.summaryModel()), setup_.savedAPIKeys(),
                 found_);
}

std::optional<SummarySettings> OnboardingModel::plannedSettings() const {
    if (!summaryMethod_) {
        return std::nullopt;
    }
    // The settings in force now are passed along with the choice, so the result is worked out
    // against them and nothing is stored yet.
    const SummarySettings current{setup_.summaryOn(), setup_.summaryBilling(), setup_.summaryModel()};
    return settings(*summaryMethod_, effectiveModel(), setup_.savedAPIKeys(), found_, current);
}

void OnboardingModel::begin() {
    setFound(findAgents_());
    setSummaryMethod(std::nullopt);
    setPreferredModel(std::nullopt);
    setTryResult(std::nullopt);
    // The step is picked last because doneSteps() reads the agents, choices and result reset
    // above; with the method cleared, the method step cannot count as done here.
    setStep(Onboarding::firstStep(doneSteps()));
    speech_.downloadIfNoneInstalled();
}

void OnboardingModel::go(OnboardingStep target) {
    // Leaving the microphone step must not leave its level check listening.
    if (step_ == OnboardingStep::microphone && setup_.isListening()) {
        setup_.stopListening();
    }
    // Agents are looked up again on each entry, before the step changes, so one installed since
    // begin() is already in found_ when stepChanged is emitted.
    if (target == OnboardingStep::summaryMethod) {
        setFound(findAgents_());
    }
    setStep(target);
}

void OnboardingModel::goBack() {
    if (const auto before = previous(step_)) {
        go(*before);
    }
}

void OnboardingModel::goNext() {
    // The footer's canContinue is for display; the rule is checked again here against the current
    // state.
    if (!Onboarding::canContinue(step_, doneSteps())) {
        return;
    }
    if (step_ == OnboardingStep::summaryMethod) {
        // The plan is a local copy, so signals raised by the first setter cannot alter the values
        // handed to the next two.
        if (const auto planned = plannedSettings()) {
            setup_.setSummaryOn(planned->summaryOn);
            setup_.setSummaryBilling(planned->billing);
            setup_.setSummaryModel(planned->model);
        }
    }
    // doneSteps() is evaluated again because the settings just stored may have changed it.
    if (const auto next = Onboarding::nextStep(step_, doneSteps())) {
        go(*next);
        return;
    }
    // The flag is stored before the callback, so whatever onFinish runs already finds the
    // onboarding finished.
    settings_.setOnboardingFinished(true);
    onFinish();
}

void OnboardingModel::allowMicrophone() {
    switch (OnboardingTexts::microphoneAction(setup_.microphone())) {
    case OnboardingTexts::MicrophoneAction::none:
        break;
    case OnboardingTexts::MicrophoneAction::openSettings:
        openSystemSettings(systemSettings_, SystemSettingsAddress::microphone);
        break;
    case OnboardingTexts::MicrophoneAction::request:
        setup_.askForMicrophone();
        break;
    }
}

void OnboardingModel::allowInputMonitoring(const std::function<void()>& startMonitoring) {
    startMonitoring();
    // The permission has to be read again after monitoring starts; the earlier value would open
    // the settings even when access was just granted.
    setup_.refresh();
    if (!setup_.hotkeyAllowed()) {
        openSystemSettings(systemSettings_, SystemSettingsAddress::inputMonitoring);
    }
}

void OnboardingModel::openKeyboardSettings() {
    openSystemSettings(systemSettings_, SystemSettingsAddress::keyboard);
}

void OnboardingModel::turnOnAutoPaste() {
    // The first press turns the setting on; a press while it is on means the permission is what
    // remains, so it opens the system settings.
    if (setup_.autoPaste()) {
        openSystemSettings(systemSettings_, SystemSettingsAddress::accessibility);
    } else {
        setup_.setAutoPaste(true);
    }
}

void OnboardingModel::receive(const Outcome& outcome) {
    if (step_ != OnboardingStep::tryIt) {
        return;
    }
    switch (outcome.kind) {
    case Outcome::Kind::started:
        // A new recording drops the previous text or problem, so an old result does not stand
        // beside the new try.
        setTryResult(std::nullopt);
        break;
    case Outcome::Kind::transcript:
        setTryResult(TryResult::text(outcome.text, false));
        break;
    case Outcome::Kind::summary:
        setTryResult(TryResult::text(outcome.text, true));
        break;
    case Outcome::Kind::problem:
        if (outcome.cause == Problem::speechModelMissing ||
            outcome.cause == Problem::speechModelDownloading) {
            setTryResult(std::nullopt);
        } else {
            setTryResult(TryResult::problem(std::string(message(outcome.cause, thisSystem))));
        }
        break;
    }
}

void OnboardingModel::setStep(OnboardingStep step) {
    if (step == step_) {
        return;
    }
    step_ = step;
    emit stepChanged();
    updateFrame();
}

void OnboardingModel::setFound(ProviderSet found) {
    if (found == found_) {
        return;
    }
    found_ = std::move(found);
    emit foundChanged();
    updateFrame();
}

void OnboardingModel::setTryResult(OptionalTryResult result) {
    if (result == tryResult_) {
        return;
    }
    tryResult_ = std::move(result);
    emit tryResultChanged();
    updateFrame();
}

// Each setter above and each connected signal ends here. Comparing the whole footer means a change
// that leaves it equal, such as another model for the same method, emits nothing.
void OnboardingModel::updateFrame() {
    const OnboardingTexts::Footer frame = OnboardingTexts::footer(step_, doneSteps());
    if (frame == frame_) {
        return;
    }
    frame_ = frame;
    emit frameChanged();
}

} // namespace wordlark
