#pragma once

#include "app/common/user_settings.h"
#include "app/dictation/dictation_outcome.h"
#include "app/onboarding/onboarding_texts.h"
#include "app/setup/dictation_key_model.h"
#include "app/setup/setup_model.h"
#include "app/setup/speech_model_model.h"
#include "onboarding/onboarding.h"
#include "onboarding/onboarding_step.h"
#include "onboarding/try_result.h"
#include "platform/settings_store.h"
#include "platform/system_settings.h"
#include "summary/installed_agents.h"
#include "summary/summary_types.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace wordlark {

using OptionalTryResult = std::optional<TryResult>;
using OptionalSummaryMethod = std::optional<SummaryMethod>;
using OptionalSummaryModel = std::optional<SummaryModel>;

// The first-run walk through the permissions, the polishing method, pasting and one tried dictation. A step
// counts as done from live state, so it becomes continuable as soon as its permission shows up; it never
// advances by itself. Main thread only.
class OnboardingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(wordlark::OnboardingStep step READ step NOTIFY stepChanged)
    Q_PROPERTY(wordlark::ProviderSet found READ found NOTIFY foundChanged)
    Q_PROPERTY(wordlark::OptionalTryResult tryResult READ tryResult NOTIFY tryResultChanged)
    Q_PROPERTY(wordlark::OptionalSummaryMethod summaryMethod READ summaryMethod WRITE setSummaryMethod NOTIFY
                   summaryMethodChanged)
    Q_PROPERTY(wordlark::OptionalSummaryModel preferredModel READ preferredModel WRITE setPreferredModel
                   NOTIFY preferredModelChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY frameChanged)
    Q_PROPERTY(bool continueSkips READ continueSkips NOTIFY frameChanged)
    Q_PROPERTY(QString continueTitle READ continueTitle NOTIFY frameChanged)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY frameChanged)
    Q_PROPERTY(wordlark::SetupModel* setup READ setupModel CONSTANT)
    Q_PROPERTY(wordlark::SpeechModelModel* speech READ speechModel CONSTANT)
    Q_PROPERTY(wordlark::DictationKeyModel* dictationKey READ dictationKey CONSTANT)

public:
    using FindAgents = std::function<ProviderSet()>;

    // `settings` keeps "onboardingFinished"; `findAgents` tells which command-line agents are installed.
    // `speech` is the speech model, downloaded from the start when none is installed. The keyboard step is
    // done only once the dictation key was heard, and offers `dictationKey`'s choice until then.
    OnboardingModel(SetupModel& setup, SpeechModelModel& speech, DictationKeyModel& dictationKey,
                    SettingsStore& settings, SystemSettings& systemSettings,
                    FindAgents findAgents = installedAgents, QObject* parent = nullptr);

    OnboardingStep step() const { return step_; }
    const ProviderSet& found() const { return found_; }
    const OptionalTryResult& tryResult() const { return tryResult_; }
    const OptionalSummaryMethod& summaryMethod() const { return summaryMethod_; }
    void setSummaryMethod(OptionalSummaryMethod method);
    const OptionalSummaryModel& preferredModel() const { return preferredModel_; }
    void setPreferredModel(OptionalSummaryModel model);

    Onboarding::DoneSteps doneSteps() const;
    // The model the chosen method would polish with: the preferred one (else the current setting) when the
    // method can use it, else the first it can use.
    OptionalSummaryModel effectiveModel() const;
    // The polishing settings that continuing from the method step stores; none while that step is not done.
    std::optional<SummarySettings> plannedSettings() const;

    // What the frame around each step shows.
    bool canGoBack() const { return frame_.canGoBack; }
    bool continueSkips() const { return frame_.continueSkips; }
    QString continueTitle() const {
        return QString::fromUtf8(frame_.continueTitle.data(),
                                 static_cast<qsizetype>(frame_.continueTitle.size()));
    }
    bool canContinue() const { return frame_.canContinue; }

    SetupModel* setupModel() const { return &setup_; }
    SpeechModelModel* speechModel() const { return &speech_; }
    DictationKeyModel* dictationKey() const { return &dictationKey_; }

    // Restarts the walk at the first unmet step, forgetting the method choice and the tried result, and
    // starts the speech model's download when there is no model, so that it arrives by the try-it step;
    // run each time the window is shown.
    void begin();
    void go(OnboardingStep target);
    Q_INVOKABLE void goBack();
    // The continue button: stores the chosen polishing settings when leaving the method step, then moves to
    // the next unmet step or finishes.
    Q_INVOKABLE void goNext();

    // The buttons of the permission cards. The microphone's asks the first time; once the microphone was
    // denied only the settings can change the answer.
    Q_INVOKABLE void allowMicrophone();
    // Watches the fn key with `startMonitoring` (which asks for Input Monitoring when it is missing), reads
    // the permissions again and, when it is still not allowed, opens the Input Monitoring settings.
    void allowInputMonitoring(const std::function<void()>& startMonitoring);
    Q_INVOKABLE void openKeyboardSettings();
    // Turns pasting at the cursor on, or, when it already is, sends the user to the Accessibility settings.
    Q_INVOKABLE void turnOnAutoPaste();
    // Every dictation outcome; only the try-it step keeps it. A missing speech model is no failed try: the
    // step shows the model's state instead.
    void receive(const Outcome& outcome);

    // Run when the walk finishes (the application closes the window and opens the main one).
    std::function<void()> onFinish = [] {
    };

signals:
    void stepChanged();
    void foundChanged();
    void tryResultChanged();
    void summaryMethodChanged();
    void preferredModelChanged();
    void frameChanged();

private:
    void setStep(OnboardingStep step);
    void setFound(ProviderSet found);
    void setTryResult(OptionalTryResult result);
    // Recomputes the frame's values and notifies when one of them changed.
    void updateFrame();

    SetupModel& setup_;
    SpeechModelModel& speech_;
    DictationKeyModel& dictationKey_;
    UserSettings settings_;
    SystemSettings& systemSettings_;
    FindAgents findAgents_;

    OnboardingStep step_ = OnboardingStep::microphone;
    ProviderSet found_;
    OptionalTryResult tryResult_;
    OptionalSummaryMethod summaryMethod_;
    OptionalSummaryModel preferredModel_;
    OnboardingTexts::Footer frame_;
};

} // namespace wordlark
