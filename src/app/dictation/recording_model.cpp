/*
 * Carries one dictation from a key press to its outcome, with `phase_` as the state that the steps
 * share. A press runs `start`, which waits for the microphone permission and opens the recorder;
 * the next press runs `stop`, which closes the file and hands it to `finish`. That wraps `hear`,
 * where the pipeline's transcript, summary and outcome are published. Code that resumes after a
 * wait first checks that the model still exists, and `start` also checks that its phase still
 * holds. Properties change through `assign`, so the screens are signalled when a value really
 * differs.
 */
#include "app/dictation/recording_model.h"

#include "app/common/temporary_leftovers.h"
#include "app/common/user_settings.h"
#include "app/dictation/dictation_pipeline.h"
#include "hotkey/hotkey_access_check.h"
#include "platform/temporary_folder.h"
#include "recording/audio_input.h"
#include "recording/recordings_folder.h"

#include <QMetaObject>
#include <QPointer>
#include <exception>
#include <system_error>
#include <utility>

namespace wordlark {

namespace {

std::string_view phaseName(RecordingPhase phase) {
    switch (phase) {
    case RecordingPhase::idle:
        return "idle";
    case RecordingPhase::starting:
        return "starting";
    case RecordingPhase::recording:
        return "recording";
    case RecordingPhase::finishing:
        return "finishing";
    }
    return "";
}

// An empty command is a press that asks for nothing, logged as "nil".
std::string_view commandName(std::optional<RecordingCommand> command) {
    if (!command) {
        return "nil";
    }
    return *command == RecordingCommand::start ? "start" : "stop";
}

LevelList silentLevels() {
    return LevelMeter::push({}, RecordingModel::levelCount, 0);
}

} // namespace

// The pipeline's two callbacks read `vocabulary` and `options_.now` when they are called, not
// here. So the default clock filled in below, and a vocabulary set after construction, both reach
// it.
RecordingModel::RecordingModel(RecordingPorts ports, DictationServices services, RecordingOptions options,
                               QObject* parent)
    : QObject(parent), ports_(ports), options_(std::move(options)), logger_(ports.log, "recording"),
      pipeline_(std::make_unique<DictationPipeline>(
          PipelinePorts{ports.settings, ports.keys, ports.pasteboard, ports.log}, std::move(services),
          [this] { return vocabulary(); }, [this] { return options_.now(); })),
      elapsed_(ElapsedLabel::text(0)), levels_(silentLevels()) {
    // The defaults have to be in place before the clean-up below, since calling an empty
    // `std::function` throws.
    if (!options_.recordingsFolder) {
        options_.recordingsFolder = RecordingsFolder::path;
    }
    if (!options_.temporaryFolder) {
        options_.temporaryFolder = userTemporaryFolder;
    }
    if (!options_.now) {
        options_.now = [] {
            return std::chrono::system_clock::now();
        };
    }
    // The monitor's callback holds a guarded pointer, which turns null when the model is
    // destroyed, so a late press does nothing.
    const QPointer<RecordingModel> self(this);
    monitor_ = std::make_unique<FnKeyMonitor>(ports_.keyEvents, ports_.log, [self] {
        if (self) {
            self->handlePress();
        }
    });
    ticker_.setInterval(options_.tick);
    connect(&ticker_, &QTimer::timeout, this, &RecordingModel::refreshElapsed);
    // Each clean-up has its own try block: a folder that cannot be removed is logged, and neither
    // stops the other clean-up nor fails the construction.
    try {
        RecordingsFolder::removeLeftovers(options_.recordingsFolder());
    } catch (const std::exception& error) {
        logger_.error(std::string("남은 녹음 지우기 실패: ") + error.what());
    }
    try {
        TemporaryLeftovers::remove(options_.temporaryFolder());
    } catch (const std::exception& error) {
        logger_.error(std::string("남은 임시 파일 지우기 실패: ") + error.what());
    }
}

RecordingModel::~RecordingModel() {
    // While the permission is pending the recorder has not been started yet, and in `finishing` it
    // has already been stopped, so `recording` is the phase that needs this. An exception leaving
    // a destructor would terminate the program, hence the catch.
    if (phase_ == RecordingPhase::recording) {
        try {
            ports_.recorder.stop();
        } catch (const std::exception&) {
            // Nothing is left to tell about a recording nobody will finish.
        }
    }
}

// Stores first and signals second, so a slot that reads the property sees the new value. An equal
// value emits nothing: a tick that yields the same elapsed text causes no redraw.
template <typename T>
void RecordingModel::assign(T& field, T value, void (RecordingModel::*changed)()) {
    if (field == value) {
        return;
    }
    field = std::move(value);
    emit(this->*changed)();
}

bool RecordingModel::needsPermission() const {
    return problem_ == Problem::hotkeyAccess || problem_ == Problem::microphoneAccess;
}

void RecordingModel::startMonitoring() {
    // The short-circuit sets the order: try the monitor, ask for the permission only if that was
    // refused, and try the monitor again only if the answer was yes.
    const bool watching = monitor_->start() == HotkeyAccess::granted ||
                          (HotkeyAccessCheck::request(ports_.inputMonitoring) == HotkeyAccess::granted &&
                           monitor_->start() == HotkeyAccess::granted);
    if (watching) {
        // Clears its own problem only; a microphone problem on display stays.
        if (problem_ == Problem::hotkeyAccess) {
            setProblem(std::nullopt);
        }
    } else {
        setProblem(Problem::hotkeyAccess);
    }
}

void RecordingModel::handlePress() {
    // The command is used for the log line; the switch on the phase below decides what happens.
    const std::optional<RecordingCommand> command = RecordingToggle::command(phase_);
    logger_.standard("fn 누름: " + std::string(phaseName(phase_)) + " → " +
                     std::string(commandName(command)));
    switch (phase_) {
    case RecordingPhase::finishing:
        return;
    case RecordingPhase::starting:
    case RecordingPhase::recording:
        stop();
        return;
    case RecordingPhase::idle:
        // The phase must change before `start` runs, because `start` gives up unless it finds
        // `starting` after its wait, and that wait may end at once when the permission is already
        // settled.
        setPhase(RecordingPhase::starting);
        start();
        return;
    }
}

void RecordingModel::report(Problem problem) {
    // Set before the outcome goes out, so a listener that reads `problem` finds the same one.
    setProblem(problem);
    sendOutcome(Outcome::problem(problem));
}

void RecordingModel::sendOutcome(const Outcome& outcome) {
    // Counted before the listeners run, so an outcome whose listener throws still counts as sent
    // and `finish` does not report a second one.
    ++outcomesSent_;
    for (const auto& listener : outcomeListeners) {
        listener(outcome);
    }
}

QCoro::Task<> RecordingModel::start() {
    const QPointer<RecordingModel> self(this);
    const MicrophoneAccess answer = co_await ports_.microphone.request();
    // A second press while the permission was pending abandoned this start.
    if (!self || phase_ != RecordingPhase::starting) {
        co_return;
    }
    if (answer != MicrophoneAccess::granted) {
        setPhase(RecordingPhase::idle);
        report(Problem::microphoneAccess);
        co_return;
    }

    // Whatever fails from here on ends the start with its problem, so the phase never stays "starting".
    try {
        // A stored input that is not connected is not found: the system's default input records instead.
        const std::optional<std::string> stored = UserSettings(ports_.settings).audioInputID();
        const std::vector<AudioInput> inputs = ports_.audioInputs.all();
        const std::optional<AudioInput> input = AudioInputs::find(stored, inputs);
        const std::filesystem::path file = RecordingsFolder::newRecording(options_.recordingsFolder());
        ports_.recorder.start(
            input, file,
            // On the capture thread: only hands the level to the main thread. The destructor stops the
            // recorder, so `this` is alive for as long as levels come.
            [this](float level) {
                QMetaObject::invokeMethod(
                    this, [this, level] { recordLevel(level); }, Qt::QueuedConnection);
            },
            [self] {
                if (self) {
                    self->inputChanged();
                }
            });
    } catch (const std::exception& error) {
        logger_.error(std::string("녹음 시작 실패: ") + error.what());
        // Back to idle before reporting, so listeners find the model ready for another press.
        setPhase(RecordingPhase::idle);
        report(Problem::couldNotStart);
        co_return;
    }

    // The previous recording and its texts are dropped only once the recorder is running; a start
    // that fails above leaves them as they were.
    removeLastRecording();
    assign(lastTranscript_, OptionalText(), &RecordingModel::lastTranscriptChanged);
    assign(levels_, silentLevels(), &RecordingModel::levelsChanged);
    assign(lastSummary_, OptionalText(), &RecordingModel::lastSummaryChanged);
    setPhase(RecordingPhase::recording);
    startedAt_ = options_.now();
    assign(startedInApp_, ports_.workspace.frontmostApplication(), &RecordingModel::startedInAppChanged);
    assign(elapsed_, ElapsedLabel::text(0), &RecordingModel::elapsedChanged);
    refreshElapsed();
    ticker_.start();
    logger_.standard("녹음 시작");
    setProblem(std::nullopt);
    // Sent last, when the properties already describe the new recording. It raises `outcomesSent_`
    // too, which is why `finish` compares with a count taken at its own beginning.
    sendOutcome(Outcome::started());
}

void RecordingModel::refreshElapsed() {
    // Without a start time the label is left alone, so after a stop it keeps its last text until
    // the next recording.
    if (startedAt_) {
        assign(elapsed_, ElapsedLabel::text(secondsSince(*startedAt_)), &RecordingModel::elapsedChanged);
    }
}

double RecordingModel::secondsSince(std::chrono::system_clock::time_point start) const {
    return std::chrono::duration<double>(options_.now() - start).count();
}

void RecordingModel::recordLevel(float level) {
    // Levels still queued when the recording ended are dropped.
    if (phase_ == RecordingPhase::recording) {
        assign(levels_, LevelMeter::push(levels_, levelCount, level), &RecordingModel::levelsChanged);
    }
}

void RecordingModel::inputChanged() {
    if (phase_ != RecordingPhase::recording) {
        return;
    }
    logger_.standard("녹음 중에 마이크 연결이 바뀌어 녹음을 끝낸다");
    // Set without sending an outcome, because the part recorded so far is still transcribed.
    // `hear` falls back on this problem if nothing was heard.
    setProblem(Problem::inputLost);
    stop();
}

void RecordingModel::removeLastRecording() {
    if (!lastRecording_) {
        return;
    }
    // Copied because the property is cleared before the file goes, so no screen is offered a path
    // that has just been deleted.
    const std::filesystem::path file = *lastRecording_;
    assign(lastRecording_, OptionalPath(), &RecordingModel::lastRecordingChanged);
    // With an error code, `remove` reports a failure here instead of throwing into `start`; a file
    // that is already gone is no error.
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) {
        logger_.error("지난 녹음 지우기 실패: " + error.message());
    }
}

void RecordingModel::stop() {
    ticker_.stop();
    // Measured before the start time is cleared and before the recorder closes its file, so
    // closing time is not counted. A start abandoned during the permission wait gives 0.
    assign(lastSeconds_, startedAt_ ? secondsSince(*startedAt_) : 0.0, &RecordingModel::lastSecondsChanged);
    startedAt_.reset();
    // Reached from `starting`: no recorder runs yet, and the change to idle is what makes the
    // waiting `start` give up.
    if (phase_ != RecordingPhase::recording) {
        setPhase(RecordingPhase::idle);
        return;
    }
    // Stays empty both when the recorder throws and when it returns no file, so the two end alike
    // as a lost recording.
    OptionalPath file;
    try {
        file = ports_.recorder.stop();
    } catch (const std::exception& error) {
        logger_.error(std::string("녹음 마무리 실패: ") + error.what());
    }
    assign(lastRecording_, file, &RecordingModel::lastRecordingChanged);
    logger_.standard(std::string("녹음 끝: 저장 ") + (file ? "true" : "false"));
    if (!file) {
        setPhase(RecordingPhase::idle);
        report(Problem::recordingLost);
        return;
    }
    // Must precede `finish`, which ends by setting idle; the other way round, a `finish` that
    // completed at once would leave the phase stuck in `finishing`.
    setPhase(RecordingPhase::finishing);
    finish(*file);
}

QCoro::Task<> RecordingModel::finish(std::filesystem::path recording) {
    const QPointer<RecordingModel> self(this);
    // Example: the first recording's "started" makes the count 1, kept here. If `hear` sends its
    // result and a listener throws, the count is 2 and no failure is reported on top; if `hear`
    // throws earlier, it is still 1 and the failure is reported.
    const std::uint64_t sentBefore = outcomesSent_;
    std::optional<std::string> failure;
    try {
        co_await hear(std::move(recording));
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "알 수 없는 오류";
    }
    // The model may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self) {
        co_return;
    }
    if (failure) {
        logger_.error("받아쓰기 마무리 실패: " + *failure);
        if (outcomesSent_ == sentBefore) {
            try {
                report(Problem::transcriptionFailed);
            } catch (...) {
                // The receiver failed again; the dictation ends all the same.
            }
        }
    }
    // Idle comes after the outcome, so presses are ignored until the listeners have had the
    // result.
    setPhase(RecordingPhase::idle);
}

QCoro::Task<> RecordingModel::hear(std::filesystem::path recording) {
    const QPointer<RecordingModel> self(this);
    // Published as soon as it is known: the menu offers the transcript while polishing runs.
    const DictationResult result =
        co_await pipeline_->run(std::move(recording), lastSeconds_, [this](const std::string& transcript) {
            assign(lastTranscript_, OptionalText(transcript), &RecordingModel::lastTranscriptChanged);
        });
    if (!self) {
        co_return;
    }

    if (result.heard && result.heard->summary) {
        assign(lastSummary_, result.heard->summary, &RecordingModel::lastSummaryChanged);
    }
    // Handed over before the outcome, so the history has its entry when the outcome's listeners
    // run. If this throws, no outcome has been sent and `finish` reports a failed transcription.
    if (result.heard) {
        onHeard(*result.heard);
    }
    if (result.outcome.kind != Outcome::Kind::problem) {
        sendOutcome(result.outcome);
    } else if (result.outcome.cause == Problem::nothingHeard) {
        // A problem met while recording (the input went away) explains the silence better.
        report(problem_.value_or(Problem::nothingHeard));
    } else {
        report(result.outcome.cause);
    }
}

} // namespace wordlark
