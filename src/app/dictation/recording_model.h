#pragma once

#include "app/dictation/dictation_outcome.h"
#include "hotkey/fn_key_monitor.h"
#include "platform/audio_inputs.h"
#include "platform/input_monitoring_access.h"
#include "platform/key_events.h"
#include "platform/log.h"
#include "platform/pasteboard.h"
#include "platform/settings_store.h"
#include "platform/workspace.h"
#include "recording/audio_recorder.h"
#include "recording/recording_rules.h"
#include "vocabulary/vocabulary.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <vector>

namespace wordlark {

class APIKeyStore;
class DictationPipeline;
struct DictationServices;

// What the dictation reads and drives; all of them outlive the model.
struct RecordingPorts {
    SettingsStore& settings;
    MicrophoneAccessPort& microphone;
    AudioInputsPort& audioInputs;
    // The dictation's own recorder.
    AudioRecorder& recorder;
    APIKeyStore& keys;
    Pasteboard& pasteboard;
    Workspace& workspace;
    KeyEvents& keyEvents;
    InputMonitoringAccess& inputMonitoring;
    Log& log;
};

struct RecordingOptions {
    // Where recordings are written; the folder left by an earlier run is removed at creation.
    std::function<std::filesystem::path()> recordingsFolder;
    // The time of day, for the elapsed time, the lengths and the credit pause.
    std::function<std::chrono::system_clock::time_point()> now;
    // How often the elapsed time is refreshed.
    std::chrono::milliseconds tick{250};
    // This program's private temporary folder, where the recogniser's audio copies and the Codex runs are
    // kept; what an earlier run left there is removed at creation.
    std::function<std::filesystem::path()> temporaryFolder;
};

using OptionalPath = std::optional<std::filesystem::path>;
using OptionalText = std::optional<std::string>;
using OptionalApplication = std::optional<FrontmostApplication>;
using OptionalProblem = std::optional<Problem>;
using LevelList = std::vector<float>;

// Runs every dictation, from the fn press that starts it to the text on the clipboard, and publishes what
// the screens show. Hands a `Heard` (for the history) and an `Outcome` (for the island and the onboarding)
// to the application at the end of each one; placing the text at the cursor is left to the outcome's
// receiver. The recording is the model's own; hearing, polishing and the clipboard are its pipeline's. Main
// thread only.
class RecordingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(wordlark::RecordingPhase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY phaseChanged)
    Q_PROPERTY(bool isFinishing READ isFinishing NOTIFY phaseChanged)
    Q_PROPERTY(QString elapsed READ elapsedText NOTIFY elapsedChanged)
    // The last nine levels, oldest first, each from 0 to 1.
    Q_PROPERTY(QList<qreal> levels READ levelValues NOTIFY levelsChanged)
    Q_PROPERTY(wordlark::OptionalPath lastRecording READ lastRecording NOTIFY lastRecordingChanged)
    Q_PROPERTY(wordlark::OptionalText lastTranscript READ lastTranscript NOTIFY lastTranscriptChanged)
    Q_PROPERTY(wordlark::OptionalText lastSummary READ lastSummary NOTIFY lastSummaryChanged)
    Q_PROPERTY(double lastSeconds READ lastSeconds NOTIFY lastSecondsChanged)
    Q_PROPERTY(wordlark::OptionalApplication startedInApp READ startedInApp NOTIFY startedInAppChanged)
    Q_PROPERTY(wordlark::OptionalProblem problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(bool needsPermission READ needsPermission NOTIFY problemChanged)

public:
    static constexpr int levelCount = 9;

    // Removes the recordings an earlier run left behind.
    RecordingModel(RecordingPorts ports, DictationServices services, RecordingOptions options = {},
                   QObject* parent = nullptr);
    // Stops a running capture, so that no level of it arrives for a model that is gone.
    ~RecordingModel() override;

    RecordingPhase phase() const { return phase_; }
    bool isRecording() const { return phase_ == RecordingPhase::recording; }
    bool isFinishing() const { return phase_ == RecordingPhase::finishing; }
    const std::string& elapsed() const { return elapsed_; }
    QString elapsedText() const { return QString::fromStdString(elapsed_); }
    const LevelList& levels() const { return levels_; }
    QList<qreal> levelValues() const { return {levels_.begin(), levels_.end()}; }
    const OptionalPath& lastRecording() const { return lastRecording_; }
    const OptionalText& lastTranscript() const { return lastTranscript_; }
    const OptionalText& lastSummary() const { return lastSummary_; }
    double lastSeconds() const { return lastSeconds_; }
    const OptionalApplication& startedInApp() const { return startedInApp_; }
    const OptionalProblem& problem() const { return problem_; }
    // The fn key or the microphone is not allowed.
    bool needsPermission() const;

    // Watches the fn key, asking for the permission when it is missing; sets or clears the fn-key problem.
    // Called again when the permission may have changed.
    Q_INVOKABLE void startMonitoring();
    // The one monitor of the dictation key, for choosing the key.
    FnKeyMonitor& keyMonitor() { return *monitor_; }
    // One clean fn press: starts, stops, or (while finishing) is ignored.
    void handlePress();
    // Shows `problem` and sends it as an outcome; the menu also reports a failed copy this way.
    void report(Problem problem);

    // Set by the application before the first press. Each outcome goes to every listener once, in the
    // order of the list.
    std::vector<std::function<void(const Outcome&)>> outcomeListeners;
    std::function<void(const Heard&)> onHeard = [](const Heard&) {
    };
    std::function<std::vector<VocabularyEntry>()> vocabulary = [] {
        return std::vector<VocabularyEntry>();
    };

signals:
    void phaseChanged();
    void elapsedChanged();
    void levelsChanged();
    void lastRecordingChanged();
    void lastTranscriptChanged();
    void lastSummaryChanged();
    void lastSecondsChanged();
    void startedInAppChanged();
    void problemChanged();

private:
    template <typename T>
    void assign(T& field, T value, void (RecordingModel::*changed)());
    void setPhase(RecordingPhase phase) { assign(phase_, phase, &RecordingModel::phaseChanged); }
    void setProblem(OptionalProblem problem) {
        assign(problem_, std::move(problem), &RecordingModel::problemChanged);
    }

    QCoro::Task<> start();
    void stop();
    // Runs `hear`, and whatever it throws, logs it, reports a failed transcription when no outcome was sent
    // yet, and returns the phase to idle.
    QCoro::Task<> finish(std::filesystem::path recording);
    // Runs the pipeline over the recording and publishes what it came to.
    QCoro::Task<> hear(std::filesystem::path recording);
    // Every outcome goes through here, so that the finishing knows whether one was sent.
    void sendOutcome(const Outcome& outcome);
    void removeLastRecording();
    void recordLevel(float level);
    void inputChanged();
    void refreshElapsed();
    double secondsSince(std::chrono::system_clock::time_point start) const;

    RecordingPorts ports_;
    RecordingOptions options_;
    Logger logger_;
    std::unique_ptr<DictationPipeline> pipeline_;

    RecordingPhase phase_ = RecordingPhase::idle;
    std::string elapsed_;
    LevelList levels_;
    OptionalPath lastRecording_;
    OptionalText lastTranscript_;
    OptionalText lastSummary_;
    double lastSeconds_ = 0;
    OptionalApplication startedInApp_;
    OptionalProblem problem_;

    std::unique_ptr<FnKeyMonitor> monitor_;
    // Refreshes `elapsed` while recording; owned here, so it stops with the model.
    QTimer ticker_;
    std::optional<std::chrono::system_clock::time_point> startedAt_;
    std::uint64_t outcomesSent_ = 0;
};

} // namespace wordlark
