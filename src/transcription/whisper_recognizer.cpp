/*
 * Turns a recording into text by running a command-line program on a temporary WAV file. prepare()
 * decodes the recording once and returns a shared object that owns the file; hear() then takes
 * that object, starts a child process of its own for the call and returns the lines of its
 * standard output. Both are coroutines that report failure by throwing. The Whisper functions keep
 * no state: they hold the locale rule, the availability answer and the argument list that hear()
 * passes on.
 */
#include "transcription/whisper_recognizer.h"

#include "platform/executable_file.h"
#include "platform/signal_wait.h"
#include "platform/temporary_folder.h"
#include "text/text.h"
#include "transcription/speech_audio.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <cmath>
#include <exception>
#include <qcoro/qcoroprocess.h>
#include <qcoro/qcorothread.h>
#include <stdexcept>

namespace wordlark {

namespace {

namespace fs = std::filesystem;

// The decoded copy of a recording; the file is removed with it.
struct WhisperSpeech final : PreparedSpeech {
    std::unique_ptr<QTemporaryFile> wav;
    double seconds = 0;
};

// The end of what the child wrote to standard error, enough to tell why it failed.
std::string errorExcerpt(const QByteArray& output) {
    constexpr qsizetype limit = 400;
    // Trimming comes first, so that trailing line breaks do not use up the limit. The cut counts
    // bytes and may fall inside a UTF-8 character, hence the pass through Text::validUtf8.
    const QByteArray tail = output.trimmed().right(limit);
    return Text::validUtf8(std::string_view(tail.constData(), static_cast<std::size_t>(tail.size())));
}

} // namespace

namespace Whisper {

// The order decides what the user is told: an unusable locale is reported even when no model is
// installed, and a model file that is present counts as available even while a download runs.
RecognizerAvailability availability(std::string_view locale, const SpeechModelSource& model) {
    if (!language(locale)) {
        return RecognizerAvailability::languageUnavailable;
    }
    if (model.file()) {
        return RecognizerAvailability::available;
    }
    return model.downloading() ? RecognizerAvailability::modelDownloading
                               : RecognizerAvailability::modelMissing;
}

std::optional<std::string> language(std::string_view locale) {
    // Without a separator find_first_of gives npos and the whole locale is the code: "ko" and
    // "ko_KR" both give "ko". An empty locale or "C" then fails the length check, and "KO" fails
    // the letter check.
    const std::string_view code = locale.substr(0, locale.find_first_of("-_"));
    if (code.size() < 2 || code.size() > 3) {
        return std::nullopt;
    }
    for (const char c : code) {
        if (c < 'a' || c > 'z') {
            return std::nullopt;
        }
    }
    return std::string(code);
}

// Each element reaches the child as one argument without a shell, so spaces in paths or terms need
// no quoting. The terms "Qt" and "QML" add "--prompt" and "Qt, QML"; without terms the option is
// left out.
std::vector<std::string> arguments(const fs::path& model, const fs::path& wav, std::string_view language,
                                   const std::vector<std::string>& contextTerms) {
    std::vector<std::string> result{"-m", model.string(),        "-f",  wav.string(),
                                    "-l", std::string(language), "-nt", "-np"};
    if (!contextTerms.empty()) {
        std::string prompt;
        for (const std::string& term : contextTerms) {
            if (!prompt.empty()) {
                prompt += ", ";
            }
            prompt += term;
        }
        result.emplace_back("--prompt");
        result.push_back(std::move(prompt));
    }
    return result;
}

} // namespace Whisper

WhisperRecognizer::WhisperRecognizer(WhisperSettings settings) : settings_(std::move(settings)) {}

RecognizerAvailability WhisperRecognizer::availability(std::string_view locale) const {
    return Whisper::availability(locale, settings_.model);
}

QCoro::Task<std::shared_ptr<const PreparedSpeech>> WhisperRecognizer::prepare(fs::path recording) {
    auto speech = std::make_shared<WhisperSpeech>();
    speech->wav = std::make_unique<QTemporaryFile>(
        QString::fromStdString((userTemporaryFolder() / (std::string(Whisper::audioPrefix) + "XXXXXX" +
                                                         std::string(Whisper::audioSuffix)))
                                   .string()));
    if (!speech->wav->open()) {
        throw std::runtime_error("cannot create the audio file for the recogniser: " +
                                 speech->wav->errorString().toStdString());
    }
    // Closing leaves the file on disk under its name, so the decoder can write to it by path; it
    // is removed when the QTemporaryFile is destroyed.
    speech->wav->close();
    const fs::path wav = speech->wav->fileName().toStdString();

    // Decoding a long recording takes tens of milliseconds: it runs on a thread of its own.
    std::exception_ptr failure;
    double seconds = 0;
    // The lambda writes to locals of this coroutine by reference; they live in its frame across
    // the co_await. They are read only after the thread has finished, so no lock is needed.
    const std::unique_ptr<QThread> decoding(QThread::create([&] {
        try {
            seconds = SpeechAudio::writeRecognizerWav(recording, wav);
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is carried
            // over and thrown again in the coroutine.
            failure = std::current_exception();
        }
    }));
    decoding->start();
    co_await qCoro(decoding.get()).waitForFinished();
    if (failure) {
        std::rethrow_exception(failure);
    }
    speech->seconds = seconds;
    co_return speech;
}

QCoro::Task<std::vector<std::string>> WhisperRecognizer::hear(std::shared_ptr<const PreparedSpeech> speech,
                                                              std::string locale,
                                                              std::vector<std::string> contextTerms,
                                                              std::shared_ptr<Cancellation> cancellation) {
    // The cast is unchecked: `speech` must come from prepare() of this class. Holding the shared
    // pointer as a parameter keeps the WAV file in place until the hearing ends.
    const auto& prepared = static_cast<const WhisperSpeech&>(*speech);
    const std::optional<fs::path> model = settings_.model.file();
    const std::optional<std::string> language = Whisper::language(locale);
    if (!model || !language) {
        throw std::runtime_error("no speech model is installed");
    }
    if (!isExecutableFile(settings_.command.string())) {
        throw std::runtime_error("the whisper command " + settings_.command.string() +
                                 " is not an executable file");
    }
    // A cancellation made before the connection below would never reach the process, so it is
    // checked here first.
    if (cancellation->isCancelled()) {
        throw std::runtime_error("the hearing was cancelled");
    }

    QProcess process;
    process.setProgram(QString::fromStdString(settings_.command.string()));
    QStringList arguments;
    for (const std::string& argument :
         Whisper::arguments(*model, prepared.wav->fileName().toStdString(), *language, contextTerms)) {
        arguments.append(QString::fromStdString(argument));
    }
    process.setArguments(arguments);
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // A child that reads standard input meets its end at once instead of waiting for data.
    process.setStandardInputFile(QProcess::nullDevice());
    QObject::connect(cancellation.get(), &Cancellation::cancelled, &process, &QProcess::kill);

    const bool started = co_await qCoro(process).start();
    if (!started) {
        throw std::runtime_error("whisper-cli did not start: " + process.errorString().toStdString());
    }
    // With the default settings, 10 seconds of audio give 60000 + 10 × 4 × 1000 = 100000 ms. A
    // fraction of a millisecond is rounded up.
    const auto limit = settings_.baseLimit + std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(
                                                 prepared.seconds * settings_.limitPerAudioSecond * 1000)));
    // The process may already have ended by now; its finished signal would not come again, so the
    // state is looked at before waiting.
    const bool finished =
        process.state() == QProcess::NotRunning || co_await SignalWait(&process, &QProcess::finished, limit);
    if (!finished) {
        process.kill();
        // kill() only asks for the end. Waiting for it here keeps `process` from being destroyed
        // while the child still runs.
        if (process.state() != QProcess::NotRunning) {
            co_await SignalWait(&process, &QProcess::finished);
        }
        throw std::runtime_error("whisper-cli gave no answer within " + std::to_string(limit.count()) +
                                 " ms");
    }
    // This comes before the exit status: a child killed by the cancellation would otherwise be
    // reported as a failure. A result that arrived just before the cancellation is dropped too.
    if (cancellation->isCancelled()) {
        throw std::runtime_error("the hearing was cancelled");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error("whisper-cli failed with status " + std::to_string(process.exitCode()) +
                                 ": " + errorExcerpt(process.readAllStandardError()));
    }
    // Empty lines are kept: "a\nb\n" gives "a", "b" and "", and no output at all gives one empty
    // text.
    std::vector<std::string> texts;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        texts.push_back(
            Text::validUtf8(std::string_view(line.constData(), static_cast<std::size_t>(line.size()))));
    }
    co_return texts;
}

} // namespace wordlark
