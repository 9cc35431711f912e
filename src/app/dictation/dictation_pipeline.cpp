/*
 * Runs one dictation as a chain of coroutines: `run` transcribes and corrects, `conclude` copies
 * and settles the result, and `polish` tries the billing routes in between. After an await that
 * may outlast the pipeline, each step checks a weak reference to `lifetime_` before touching a
 * member. The clipboard's change count from the first copy is carried along to decide whether the
 * polished text may replace it. What lasts from one dictation to the next is the time each
 * provider's credit ran out.
 */
#include "app/dictation/dictation_pipeline.h"

#include "app/common/user_settings.h"
#include "app/dictation/delivery.h"
#include "text/text.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <utility>
#include <variant>

namespace wordlark {

namespace {

// The request to polish, none when the transcript has nothing to polish.
std::optional<SummaryRequest> polishingRequest(const std::string& transcript,
                                               const std::optional<std::string>& second) {
    // `make` returns a variant; any alternative other than a request is treated as nothing to
    // polish, not as an error.
    auto made = SummaryRequest::make(transcript, second);
    if (auto* request = std::get_if<SummaryRequest>(&made)) {
        return std::move(*request);
    }
    return std::nullopt;
}

// For problems found before there is any text, hence no history entry.
DictationResult failed(Problem problem) {
    return {std::nullopt, Outcome::problem(problem)};
}

} // namespace

DictationPipeline::DictationPipeline(PipelinePorts ports, DictationServices services,
                                     VocabularyProvider vocabulary, Clock now)
    : ports_(ports), services_(std::move(services)), vocabulary_(std::move(vocabulary)), now_(std::move(now)),
      logger_(ports.log, "recording"), summaryLogger_(ports.log, "summary") {}

QCoro::Task<APIKeyReading> DictationPipeline::readKeyState(SummaryProvider provider) {
    // Copied into the coroutine's frame, so it can still be asked after the pipeline itself is
    // gone.
    const std::weak_ptr<const bool> alive = lifetime_;
    APIKeyReading reading = co_await readAPIKey(ports_.keys, provider);
    // Expiry is tested first because `logger_` is a member. The reading is returned either way,
    // and callers repeat the test for themselves.
    if (!alive.expired() && reading.failure) {
        logger_.error("키체인에서 " + std::string(keyLabel(provider)) +
                      "를 읽지 못했다: " + reading.failure->what());
    }
    co_return reading;
}

QCoro::Task<DictationResult> DictationPipeline::run(std::filesystem::path recording, double seconds,
                                                    TranscriptReceiver transcribed) {
    const std::weak_ptr<const bool> alive = lifetime_;
    // One snapshot serves the whole of `run`, so the transcript and the second hearing are
    // corrected by the same entries even if the vocabulary is edited meanwhile.
    const std::vector<VocabularyEntry> entries = vocabulary_();

    // The second recogniser hears the user's terms only when the text will be polished.
    std::optional<std::vector<std::string>> terms;
    const UserSettings settings(ports_.settings);
    if (settings.summaryOn()) {
        const SummaryBilling billing = settings.summaryBilling();
        const SummaryModel model = settings.summaryModel();
        const APIKeyReading reading = co_await readKeyState(provider(model));
        if (alive.expired()) {
            co_return DictationResult{};
        }
        // Passing no run-out time asks whether a route exists at all, without regard to a recent
        // credit shortage; `polish` asks again with the recorded time.
        if (SummaryPlan::firstRoute(billing, reading.state, std::nullopt, now_())) {
            terms = Vocabulary::contextTerms(entries);
        }
    }

    std::optional<TranscriptionOutcome> outcome;
    std::string failure;
    // Only the transcription is guarded. The error text is kept and handled after the block, so
    // the expiry check comes before any logging.
    try {
        outcome = co_await services_.transcribe(recording, std::string(koreanLocale), terms);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (alive.expired()) {
        co_return DictationResult{};
    }

    // Empty only when the service threw; every other failure arrives as a kind below.
    if (!outcome) {
        logger_.error("받아쓰기 실패: " + failure);
        co_return failed(Problem::transcriptionFailed);
    }
    switch (outcome->kind) {
    case TranscriptionOutcome::Kind::finished:
        break;
    case TranscriptionOutcome::Kind::languageUnavailable:
        co_return failed(Problem::languageUnavailable);
    case TranscriptionOutcome::Kind::modelMissing:
        co_return failed(Problem::speechModelMissing);
    case TranscriptionOutcome::Kind::modelDownloading:
        co_return failed(Problem::speechModelDownloading);
    }
    if (outcome->transcript.kind == Transcript::Kind::nothingHeard) {
        co_return failed(Problem::nothingHeard);
    }
    // A reference into `outcome`, which lives in this frame until the end and must not be moved
    // from before `heard` is built.
    const std::string& text = outcome->transcript.text;
    std::string corrected = Vocabulary::correct(text, entries);
    transcribed(corrected);
    // The log gets the length, not the words.
    logger_.standard("받아쓰기 끝: " + std::to_string(Text::characterCount(corrected)) + "자");
    std::optional<std::string> second;
    if (outcome->second) {
        second = Vocabulary::correct(*outcome->second, entries);
    }
    // For example, if "하이코" was recognised and corrected to "Haiku", `heard` keeps "하이코"; if
    // nothing changed it stays empty.
    std::optional<std::string> heard = text != corrected ? std::optional(text) : std::nullopt;
    co_return co_await conclude(std::move(corrected), std::move(heard), std::move(second), seconds);
}

QCoro::Task<DictationResult> DictationPipeline::conclude(std::string transcript,
                                                         std::optional<std::string> heard,
                                                         std::optional<std::string> second, double seconds) {
    const std::weak_ptr<const bool> alive = lifetime_;
    const std::optional<std::int64_t> copiedCount = copyToClipboard(ports_.pasteboard, transcript);
    // Polishing is skipped, but the words still go into the history so that they are not lost.
    if (!copiedCount) {
        co_return DictationResult{Heard{transcript, heard, std::nullopt, std::nullopt, seconds},
                                  Outcome::problem(Problem::clipboardFailed)};
    }

    // Read again because the transcription may have taken a while and the user may have changed
    // the settings.
    const UserSettings settings(ports_.settings);
    const SummaryModel model = settings.summaryModel();
    const SummaryProvider provider = wordlark::provider(model);
    // Read whether or not polishing is on: an unreadable key is worth a note either way.
    const APIKeyReading reading = co_await readKeyState(provider);
    if (alive.expired()) {
        co_return DictationResult{};
    }

    // Kept out of nested scopes: GCC 12 mixes up the frame slots of locals of inner blocks that live across
    // an await.
    std::optional<SummaryRequest> request;
    if (settings.summaryOn()) {
        request = polishingRequest(transcript, second);
    }
    // If no request is made, this default goes on with no outcome, and `summaryDelivery` decides
    // from that and the key's state.
    Polishing polishing;
    if (request) {
        polishing = co_await polish(std::move(*request), model, reading);
        if (alive.expired()) {
            co_return DictationResult{};
        }
    }

    const SummaryDelivery delivery = summaryDelivery(polishing.outcome, reading.state);
    // If the first copy returned 41 and the count is now 42, something else was copied since and
    // the clipboard is left alone.
    const bool untouched = (co_await ports_.pasteboard.changeCount()) == *copiedCount;
    if (alive.expired()) {
        co_return DictationResult{};
    }
    // The plain transcript is already on the clipboard from the first copy, so no second write is
    // needed.
    if (delivery.kind == SummaryDelivery::Kind::transcript) {
        co_return DictationResult{
            Heard{transcript, heard, std::nullopt, std::nullopt, seconds},
            Outcome::transcript(transcript, delivery.unsummarized, provider, untouched)};
    }
    // A clipboard that somebody changed while polishing ran keeps what they copied.
    bool copied = false;
    // `copied` stays false both when the clipboard was changed and when the second write failed.
    if (untouched) {
        copied = copyToClipboard(ports_.pasteboard, delivery.text).has_value();
    }
    co_return DictationResult{
        Heard{transcript, heard, delivery.text, model, seconds},
        Outcome::summary(delivery.text, model, polishing.route, polishing.seconds, copied)};
}

QCoro::Task<DictationPipeline::Polishing>
DictationPipeline::polish(SummaryRequest request, SummaryModel model, APIKeyReading reading) {
    const std::weak_ptr<const bool> alive = lifetime_;
    const SummaryProvider provider = wordlark::provider(model);
    // Taken before the first attempt, so the reported time includes an attempt that ran out of
    // credit as well as the one after it.
    const auto begin = now_();
    const SummaryBilling billing = UserSettings(ports_.settings).summaryBilling();
    const std::vector<std::string> terms = Vocabulary::contextTerms(vocabulary_());
    const auto ranOut = creditRanOutAt_.find(provider);
    const std::optional<std::chrono::system_clock::time_point> ranOutAt =
        ranOut != creditRanOutAt_.end() ? std::optional(ranOut->second) : std::nullopt;
    std::optional<SummaryRoute> next = SummaryPlan::firstRoute(billing, reading.state, ranOutAt, now_());
    Polishing polishing;
    // No route can be tried: the outcome stays empty and the time zero.
    if (!next) {
        co_return polishing;
    }
    while (next) {
        polishing.route = *next;
        // `request` and `terms` are passed as copies, which leaves them intact for a second round.
        SummaryOutcome outcome =
            co_await services_.runRoute(request, model, polishing.route, reading.key, terms);
        if (alive.expired()) {
            co_return polishing;
        }
        // Only the credit route says anything about credit. Any result there other than
        // `outOfCredit`, even a failure, clears the record, while a subscription attempt leaves it
        // as it was.
        if (polishing.route == SummaryRoute::credit) {
            if (outcome.kind == SummaryOutcome::Kind::outOfCredit) {
                creditRanOutAt_[provider] = now_();
            } else {
                creditRanOutAt_.erase(provider);
            }
        }
        // Must come before `outcome` is moved away on the next line. If credit runs out and the
        // plan names the subscription, the loop runs once more, and `polishing` then holds that
        // later route and outcome.
        next = SummaryPlan::nextRoute(polishing.route, outcome, billing);
        polishing.outcome = std::move(outcome);
        if (next) {
            summaryLogger_.standard("크레딧이 모자라 구독으로 다시 다듬는다");
        }
    }
    polishing.seconds = std::chrono::duration<double>(now_() - begin).count();
    logger_.standard("요약 끝: " + std::string(name(model)) + " " +
                     QString::number(polishing.seconds, 'f', 6).toStdString() + "초");
    co_return polishing;
}

} // namespace wordlark
