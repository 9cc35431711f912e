#pragma once

#include "app/dictation/dictation_outcome.h"
#include "platform/log.h"
#include "platform/pasteboard.h"
#include "platform/settings_store.h"
#include "summary/api_key_store.h"
#include "summary/summary_plan.h"
#include "summary/summary_request.h"
#include "transcription/transcription_types.h"
#include "vocabulary/vocabulary.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// The two services a dictation awaits. The program binds them to SpeechTranscription::transcribe and
// runSummaryRoute; tests pass their own.
struct DictationServices {
    using Transcribe = std::function<QCoro::Task<TranscriptionOutcome>(
        std::filesystem::path recording, std::string locale, std::optional<std::vector<std::string>> terms)>;
    using RunRoute = std::function<QCoro::Task<SummaryOutcome>(
        SummaryRequest request, SummaryModel model, SummaryRoute route, std::optional<std::string> key,
        std::vector<std::string> terms)>;

    Transcribe transcribe;
    RunRoute runRoute;
};

// What the pipeline reads and writes; all of them outlive it.
struct PipelinePorts {
    SettingsStore& settings;
    APIKeyStore& keys;
    Pasteboard& pasteboard;
    Log& log;
};

// What one dictation came to.
struct DictationResult {
    // What was said, for the history; none when no text was heard. Its summary is the polished text.
    std::optional<Heard> heard;
    // A `transcript` or `summary` when text was heard and copied, else the problem that ended the dictation.
    Outcome outcome;
};

// From a finished recording to the text on the clipboard: hears it, corrects it with the vocabulary,
// copies it, polishes it when asked and says what the dictation came to. Placing the text at the cursor is
// left to the outcome's receiver. Main thread only.
class DictationPipeline {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using VocabularyProvider = std::function<std::vector<VocabularyEntry>()>;
    using TranscriptReceiver = std::function<void(const std::string&)>;

    static constexpr std::string_view koreanLocale = "ko-KR";

    // `vocabulary` is asked afresh by every dictation; `now` gives the time of day for the credit pause and
    // the polishing time.
    DictationPipeline(PipelinePorts ports, DictationServices services, VocabularyProvider vocabulary,
                      Clock now);

    // Hears `recording`, which lasted `seconds`, and carries it through to the outcome. `transcribed` gets
    // the corrected transcript as soon as it is known, before it is copied and polished. A failed
    // transcription is a result; what the vocabulary provider or `transcribed` throws is thrown. A pipeline
    // destroyed while it runs stops at its next step, and its result means nothing.
    QCoro::Task<DictationResult> run(std::filesystem::path recording, double seconds,
                                     TranscriptReceiver transcribed);

    // When each provider's credit route last ran out; kept for the life of the pipeline only.
    const CreditRanOutAt& creditRanOutAt() const { return creditRanOutAt_; }

private:
    QCoro::Task<DictationResult> conclude(std::string transcript, std::optional<std::string> heard,
                                          std::optional<std::string> second, double seconds);
    // The polishing attempts of one dictation: the last outcome (none when no route could be tried), the
    // route of the last attempt and how long they took.
    struct Polishing {
        std::optional<SummaryOutcome> outcome;
        SummaryRoute route = SummaryRoute::credit;
        double seconds = 0;
    };
    QCoro::Task<Polishing> polish(SummaryRequest request, SummaryModel model, APIKeyReading reading);
    // The provider's key as the plan sees it; a failed read is logged.
    QCoro::Task<APIKeyReading> readKeyState(SummaryProvider provider);

    PipelinePorts ports_;
    DictationServices services_;
    VocabularyProvider vocabulary_;
    Clock now_;
    Logger logger_;
    Logger summaryLogger_;
    CreditRanOutAt creditRanOutAt_;
    // Each step of a run holds it weakly, so that a run outliving the pipeline stops instead of reaching it.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};

} // namespace wordlark
