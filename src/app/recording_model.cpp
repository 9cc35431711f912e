#include "app/recording_model.h"

#include "app/delivery.h"
#include "app/temporary_leftovers.h"
#include "app/user_settings.h"
#include "hotkey/hotkey_access_check.h"
#include "platform/temporary_folder.h"
#include "recording/audio_input.h"
#include "recording/recordings_folder.h"
#include "text/text.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <system_error>
#include <utility>
#include <variant>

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

std::string_view commandName(std::optional<RecordingCommand> command) {
    if (!command) {
        return "nil";
    }
    return *command == RecordingCommand::start ? "start" : "stop";
}

// The request to polish, none when the transcript has nothing to polish.
std::optional<SummaryRequest> polishingRequest(const std::string& transcript, const OptionalText& second) {
    auto made = SummaryRequest::make(transcript, second);
    if (auto* request = std::get_if<SummaryRequest>(&made)) {
        return std::move(*request);
    }
    return std::nullopt;
}

LevelList silentLevels() {
    return LevelMeter::push({}, RecordingModel::levelCount, 0);
}

} // namespace

RecordingModel::RecordingModel(RecordingPorts ports, DictationServices services, RecordingOptions options,
                               QObject* parent)
    : QObject(parent), ports_(ports), services_(std::move(services)), options_(std::move(options)),
      logger_(ports.log, "recording"), summaryLogger_(ports.log, "summary"), elapsed_(ElapsedLabel::text(0)),
      levels_(silentLevels()) {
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
    ticker_.setInterval(options_.tick);
    connect(&ticker_, &QTimer::timeout, this, &RecordingModel::refreshElapsed);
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
    if (phase_ == RecordingPhase::recording) {
        try {
            ports_.recorder.stop();
        } catch (const std::exception&) {
            // Nothing is left to tell about a recording nobody will finish.
        }
    }
}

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
    if (!monitor_) {
        const QPointer<RecordingModel> self(this);
        monitor_ = std::make_unique<FnKeyMonitor>(ports_.keyEvents, ports_.log, [self] {
            if (self) {
                self->handlePress();
            }
        });
    }
    const bool watching = monitor_->start() == HotkeyAccess::granted ||
                          (HotkeyAccessCheck::request(ports_.inputMonitoring) == HotkeyAccess::granted &&
                           monitor_->start() == HotkeyAccess::granted);
    if (watching) {
        if (problem_ == Problem::hotkeyAccess) {
            setProblem(std::nullopt);
        }
    } else {
        setProblem(Problem::hotkeyAccess);
    }
}

void RecordingModel::handlePress() {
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
        setPhase(RecordingPhase::starting);
        start();
        return;
    }
}

void RecordingModel::report(Problem problem) {
    setProblem(problem);
    sendOutcome(Outcome::problem(problem));
}

void RecordingModel::sendOutcome(const Outcome& outcome) {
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

    // A stored input that is not connected is not found: the system's default input records instead.
    const std::optional<std::string> stored = UserSettings(ports_.settings).audioInputID();
    const std::vector<AudioInput> inputs = ports_.audioInputs.all();
    const std::optional<AudioInput> input = AudioInputs::find(stored, inputs);
    try {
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
        setPhase(RecordingPhase::idle);
        report(Problem::couldNotStart);
        co_return;
    }

    removeLastRecording();
    assign(lastTranscript_, OptionalText(), &RecordingModel::lastTranscriptChanged);
    assign(levels_, silentLevels(), &RecordingModel::levelsChanged);
    assign(lastSummary_, OptionalText(), &RecordingModel::lastSummaryChanged);
    setPhase(RecordingPhase::recording);
    startedAt_ = options_.now();
    const std::optional<FrontmostApplication> front = ports_.workspace.frontmostApplication();
    assign(startedInApp_, front ? front->processIdentifier : std::nullopt,
           &RecordingModel::startedInAppChanged);
    assign(elapsed_, ElapsedLabel::text(0), &RecordingModel::elapsedChanged);
    refreshElapsed();
    ticker_.start();
    logger_.standard("녹음 시작");
    setProblem(std::nullopt);
    sendOutcome(Outcome::started());
}

void RecordingModel::refreshElapsed() {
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
    setProblem(Problem::inputLost);
    stop();
}

void RecordingModel::removeLastRecording() {
    if (!lastRecording_) {
        return;
    }
    const std::filesystem::path file = *lastRecording_;
    assign(lastRecording_, OptionalPath(), &RecordingModel::lastRecordingChanged);
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) {
        logger_.error("지난 녹음 지우기 실패: " + error.message());
    }
}

void RecordingModel::stop() {
    ticker_.stop();
    assign(lastSeconds_, startedAt_ ? secondsSince(*startedAt_) : 0.0, &RecordingModel::lastSecondsChanged);
    startedAt_.reset();
    if (phase_ != RecordingPhase::recording) {
        setPhase(RecordingPhase::idle);
        return;
    }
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
    setPhase(RecordingPhase::finishing);
    finish(*file);
}

QCoro::Task<APIKeyReading> RecordingModel::readKeyState(SummaryProvider provider) {
    const QPointer<RecordingModel> self(this);
    APIKeyReading reading = co_await readAPIKey(ports_.keys, provider);
    if (self && reading.failure) {
        logger_.error("키체인에서 " + std::string(keyLabel(provider)) +
                      "를 읽지 못했다: " + reading.failure->what());
    }
    co_return reading;
}

QCoro::Task<> RecordingModel::finish(std::filesystem::path recording) {
    const QPointer<RecordingModel> self(this);
    const std::uint64_t sentBefore = outcomesSent_;
    std::optional<std::string> failure;
    try {
        co_await hear(std::move(recording));
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "알 수 없는 오류";
    }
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
    setPhase(RecordingPhase::idle);
}

QCoro::Task<> RecordingModel::hear(std::filesystem::path recording) {
    const QPointer<RecordingModel> self(this);
    const std::vector<VocabularyEntry> entries = vocabulary();

    // The second recogniser hears the user's terms only when the text will be polished.
    std::optional<std::vector<std::string>> terms;
    const UserSettings settings(ports_.settings);
    if (settings.summaryOn()) {
        const SummaryBilling billing = settings.summaryBilling();
        const SummaryModel model = settings.summaryModel();
        const APIKeyReading reading = co_await readKeyState(provider(model));
        if (!self) {
            co_return;
        }
        if (SummaryPlan::firstRoute(billing, reading.state, std::nullopt, options_.now())) {
            terms = Vocabulary::contextTerms(entries);
        }
    }

    std::optional<TranscriptionOutcome> outcome;
    std::string failure;
    try {
        outcome = co_await services_.transcribe(recording, std::string(koreanLocale), terms);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!self) {
        co_return;
    }

    if (!outcome) {
        logger_.error("받아쓰기 실패: " + failure);
        report(Problem::transcriptionFailed);
    } else if (outcome->kind == TranscriptionOutcome::Kind::languageUnavailable) {
        report(Problem::languageUnavailable);
    } else if (outcome->transcript.kind == Transcript::Kind::nothingHeard) {
        // A problem met while recording (the input went away) explains the silence better.
        report(problem_.value_or(Problem::nothingHeard));
    } else {
        const std::string& text = outcome->transcript.text;
        std::string corrected = Vocabulary::correct(text, entries);
        assign(lastTranscript_, OptionalText(corrected), &RecordingModel::lastTranscriptChanged);
        logger_.standard("받아쓰기 끝: " + std::to_string(Text::characterCount(corrected)) + "자");
        OptionalText second;
        if (outcome->second) {
            second = Vocabulary::correct(*outcome->second, entries);
        }
        OptionalText heard = text != corrected ? OptionalText(text) : std::nullopt;
        co_await conclude(std::move(corrected), std::move(heard), std::move(second));
    }
}

QCoro::Task<> RecordingModel::conclude(std::string transcript, OptionalText heard, OptionalText second) {
    const QPointer<RecordingModel> self(this);
    const std::optional<std::int64_t> copiedCount = copyToClipboard(ports_.pasteboard, transcript);
    if (!copiedCount) {
        onHeard(Heard{transcript, heard, std::nullopt, std::nullopt, lastSeconds_});
        report(Problem::clipboardFailed);
        co_return;
    }

    const UserSettings settings(ports_.settings);
    const SummaryModel model = settings.summaryModel();
    const SummaryProvider provider = wordlark::provider(model);
    // Read whether or not polishing is on: an unreadable key is worth a note either way.
    const APIKeyReading reading = co_await readKeyState(provider);
    if (!self) {
        co_return;
    }

    // Kept out of nested scopes: GCC 12 mixes up the frame slots of locals of inner blocks that live across
    // an await.
    std::optional<SummaryRequest> request;
    if (settings.summaryOn()) {
        request = polishingRequest(transcript, second);
    }
    Polishing polishing;
    if (request) {
        polishing = co_await polish(std::move(*request), model, reading);
        if (!self) {
            co_return;
        }
    }

    const SummaryDelivery delivery = summaryDelivery(polishing.outcome, reading.state);
    if (delivery.kind == SummaryDelivery::Kind::transcript) {
        onHeard(Heard{transcript, heard, std::nullopt, std::nullopt, lastSeconds_});
        const bool copied = ports_.pasteboard.changeCount() == *copiedCount;
        sendOutcome(Outcome::transcript(transcript, delivery.unsummarized, provider, copied));
        co_return;
    }
    assign(lastSummary_, OptionalText(delivery.text), &RecordingModel::lastSummaryChanged);
    onHeard(Heard{transcript, heard, delivery.text, model, lastSeconds_});
    // A clipboard that somebody changed while polishing ran keeps what they copied.
    bool copied = false;
    if (ports_.pasteboard.changeCount() == *copiedCount) {
        copied = copyToClipboard(ports_.pasteboard, delivery.text).has_value();
    }
    sendOutcome(Outcome::summary(delivery.text, model, polishing.route, polishing.seconds, copied));
}

QCoro::Task<RecordingModel::Polishing> RecordingModel::polish(SummaryRequest request, SummaryModel model,
                                                              APIKeyReading reading) {
    const QPointer<RecordingModel> self(this);
    const SummaryProvider provider = wordlark::provider(model);
    const auto begin = options_.now();
    const SummaryBilling billing = UserSettings(ports_.settings).summaryBilling();
    const std::vector<std::string> terms = Vocabulary::contextTerms(vocabulary());
    const auto ranOut = creditRanOutAt_.find(provider);
    const std::optional<std::chrono::system_clock::time_point> ranOutAt =
        ranOut != creditRanOutAt_.end() ? std::optional(ranOut->second) : std::nullopt;
    std::optional<SummaryRoute> next =
        SummaryPlan::firstRoute(billing, reading.state, ranOutAt, options_.now());
    Polishing polishing;
    if (!next) {
        co_return polishing;
    }
    while (next) {
        polishing.route = *next;
        SummaryOutcome outcome =
            co_await services_.runRoute(request, model, polishing.route, reading.key, terms);
        if (!self) {
            co_return polishing;
        }
        if (polishing.route == SummaryRoute::credit) {
            if (outcome.kind == SummaryOutcome::Kind::outOfCredit) {
                creditRanOutAt_[provider] = options_.now();
            } else {
                creditRanOutAt_.erase(provider);
            }
        }
        next = SummaryPlan::nextRoute(polishing.route, outcome, billing);
        polishing.outcome = std::move(outcome);
        if (next) {
            summaryLogger_.standard("크레딧이 모자라 구독으로 다시 다듬는다");
        }
    }
    polishing.seconds = secondsSince(begin);
    logger_.standard("요약 끝: " + std::string(name(model)) + " " +
                     QString::number(polishing.seconds, 'f', 6).toStdString() + "초");
    co_return polishing;
}

} // namespace wordlark
