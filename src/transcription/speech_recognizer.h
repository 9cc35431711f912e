#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <qcoro/qcorotask.h>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// Lets a caller stop a hearing it no longer needs; the recogniser ends its work soon after and throws.
class Cancellation : public QObject {
    Q_OBJECT
public:
    bool isCancelled() const { return cancelled_; }
    void cancel() {
        if (!cancelled_) {
            cancelled_ = true;
            emit cancelled();
        }
    }

signals:
    void cancelled();

private:
    bool cancelled_ = false;
};

// A recording made ready for recognition once and shared by both hearings. Whatever it holds (a decoded
// copy of the audio) goes away with it.
class PreparedSpeech {
public:
    virtual ~PreparedSpeech() = default;
};

// Whether a recogniser can hear a language now, and why not.
enum class RecognizerAvailability { available, languageUnavailable, modelMissing, modelDownloading };

// The on-device recognisers: the main one, and a second one that takes context terms.
class SpeechRecognizer {
public:
    virtual ~SpeechRecognizer() = default;

    // Whether this machine can transcribe the language of `locale` (such as "ko-KR") now.
    virtual RecognizerAvailability availability(std::string_view locale) const = 0;

    // A recording has started: a recogniser that needs time to get ready starts getting ready now, so that
    // the hearing after it does not wait.
    virtual void warmUp() {}

    // Reads the recording; throws when it cannot be read.
    virtual QCoro::Task<std::shared_ptr<const PreparedSpeech>> prepare(std::filesystem::path recording) = 0;

    // The texts heard, in order. Without context terms this is the main recogniser; with them, the second
    // one, which is steered towards those terms. Throws on failure, and when cancelled.
    virtual QCoro::Task<std::vector<std::string>> hear(std::shared_ptr<const PreparedSpeech> speech,
                                                       std::string locale,
                                                       std::vector<std::string> contextTerms,
                                                       std::shared_ptr<Cancellation> cancellation) = 0;
};

} // namespace wordlark
