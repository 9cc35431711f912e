/*
 * Turns one recording into a transcript by asking the recogniser whether it can serve the
 * language, preparing the audio once and running two hearings on that shared copy. The main
 * hearing decides the outcome; the second only adds an optional text, and its exceptions become an
 * absent result. Both texts pass through the same white-space clean-up. The recogniser is held by
 * reference across every suspension, so it must outlive the returned task.
 */
#include "transcription/speech_transcription.h"

#include <exception>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace wordlark::SpeechTranscription {

namespace {

// The second hearing: absent without terms, when cancelled, on failure (logged) and without words.
QCoro::Task<std::optional<std::string>> hearSecond(SpeechRecognizer& recognizer, Logger logger,
                                                   std::shared_ptr<const PreparedSpeech> speech,
                                                   std::string locale, std::vector<std::string> contextTerms,
                                                   std::shared_ptr<Cancellation> cancellation) {
    if (contextTerms.empty()) {
        co_return std::nullopt;
    }
    std::vector<std::string> texts;
    try {
        texts = co_await recognizer.hear(std::move(speech), std::move(locale), std::move(contextTerms),
                                         cancellation);
    } catch (const std::exception& error) {
        // A cancelled hearing ends by throwing too, so an exception after a cancel is expected and
        // stays out of the log.
        if (!cancellation->isCancelled()) {
            logger.error(std::string("둘째 받아쓰기 실패: ") + error.what());
        }
        co_return std::nullopt;
    }
    co_return normalized(texts);
}

} // namespace

// Works in one pass that holds each space back until another word follows. {" a  b", "c"} is
// joined to " a  b c " and comes out as "a b c": the leading space finds no words yet, the double
// space is owed once, and the last one is never paid out.
std::optional<std::string> normalized(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += text;
        joined += ' ';
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(joined);
    icu::UnicodeString words;
    bool spaceDue = false;
    // Steps by whole code points, so a character stored as a surrogate pair is neither split nor
    // visited twice.
    for (int32_t index = 0; index < text.length(); index = text.moveIndex32(index, 1)) {
        const UChar32 codePoint = text.char32At(index);
        if (u_isUWhiteSpace(codePoint)) {
            spaceDue = !words.isEmpty();
            continue;
        }
        if (spaceDue) {
            words.append(static_cast<char16_t>(u' '));
            spaceDue = false;
        }
        words.append(codePoint);
    }
    if (words.isEmpty()) {
        return std::nullopt;
    }
    std::string result;
    words.toUTF8String(result);
    return result;
}

QCoro::Task<TranscriptionOutcome> transcribe(SpeechRecognizer& recognizer, Log& log,
                                             std::filesystem::path file, std::string locale,
                                             std::optional<std::vector<std::string>> contextTerms) {
    switch (recognizer.availability(locale)) {
    case RecognizerAvailability::available:
        break;
    case RecognizerAvailability::languageUnavailable:
        co_return TranscriptionOutcome::languageUnavailable();
    case RecognizerAvailability::modelMissing:
        co_return TranscriptionOutcome::unavailable(TranscriptionOutcome::Kind::modelMissing);
    case RecognizerAvailability::modelDownloading:
        co_return TranscriptionOutcome::unavailable(TranscriptionOutcome::Kind::modelDownloading);
    }
    // An exception from here leaves directly, which is fine only because no second hearing is
    // running yet.
    const std::shared_ptr<const PreparedSpeech> speech = co_await recognizer.prepare(std::move(file));

    // Both hearings run at the same time; the second is always awaited before returning or throwing.
    const auto secondCancellation = std::make_shared<Cancellation>();
    // A QCoro task starts when it is called, so this hearing is under way before the main one is
    // asked. Speech and locale are copied because the main hearing needs them as well. Without
    // terms the task is finished at once.
    QCoro::Task<std::optional<std::string>> second =
        hearSecond(recognizer, Logger(log, "transcription"), speech, locale,
                   contextTerms.value_or(std::vector<std::string>{}), secondCancellation);

    std::vector<std::string> texts;
    std::exception_ptr failure;
    try {
        // The empty term list selects the main recogniser. Its cancellation object is shared with
        // nobody, so nothing here can stop this hearing.
        texts = co_await recognizer.hear(speech, locale, {}, std::make_shared<Cancellation>());
    } catch (...) {
        // Kept for later because co_await is not allowed inside a catch block, and the second
        // hearing must still be awaited.
        failure = std::current_exception();
    }
    std::optional<std::string> text = failure ? std::nullopt : normalized(texts);
    if (!text) {
        // Without a main text the second one has no use. It is cancelled first so that the wait is
        // short, and then awaited so that it no longer uses the recogniser when this call ends.
        secondCancellation->cancel();
        co_await std::move(second);
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return TranscriptionOutcome::finished(Transcript::nothingHeard(), std::nullopt);
    }
    std::optional<std::string> secondText = co_await std::move(second);
    co_return TranscriptionOutcome::finished(Transcript::transcript(std::move(*text)), std::move(secondText));
}

} // namespace wordlark::SpeechTranscription
