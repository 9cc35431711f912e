/*
 * Turns a recording into text with a whisper model that is loaded on demand and let go after a
 * spell of disuse. prepare() decodes the file into samples; hear() then waits for the model, runs
 * it on a worker thread and hands back its texts. The workers touch no member of the class: they
 * get an atomic abort flag and fill in results that are read once their thread has ended. The
 * object can be destroyed while hear() waits, so hear() checks a weak reference to lifetime_
 * before it uses members again.
 */
#include "transcription/built_in_recognizer.h"

#include "text/text.h"
#include "transcription/speech_audio.h"
#include "transcription/whisper_model.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <qcoro/qcorothread.h>
#include <stdexcept>
#include <string>

namespace wordlark {

namespace fs = std::filesystem;

namespace {

// The samples travel from prepare() to hear() behind the PreparedSpeech interface; hear() casts
// back without a check, so it must be given speech that this class prepared.
struct BuiltInSpeech final : PreparedSpeech {
    std::vector<float> samples;
};

constexpr std::uint64_t mebibyte = 1024 * 1024;

// What loading a model of `bytes` takes: its weights, and the working memory of two hearings.
std::uint64_t memoryNeeded(std::uint64_t bytes) {
    // The file size, a quarter of it again and 128 MiB: a 547 MiB model comes to 811.75 MiB, which
    // the message in startLoad() shows as 811.
    return bytes + bytes / 4 + 128 * mebibyte;
}

// Starts `thread` and waits for it to end without blocking the event loop.
QCoro::Task<> runOnThread(QThread& thread) {
    thread.start();
    co_await qCoro(&thread).waitForFinished();
}

} // namespace

// A model being loaded on a thread of its own.
struct BuiltInRecognizer::Load {
    fs::path file;
    std::atomic<bool> abort{false};
    std::unique_ptr<QThread> thread;
    // The worker writes the model or the failure, and both are read after the thread has ended, so
    // neither needs a lock.
    std::shared_ptr<WhisperModel> model;
    std::string failure;
};

// A hearing under way.
struct BuiltInRecognizer::Run {
    std::atomic<bool> abort{false};
    std::unique_ptr<QThread> thread;
};

BuiltInRecognizer::BuiltInRecognizer(BuiltInRecognizerSettings settings, Log& log)
    : settings_(std::move(settings)), logger_(log, "transcription") {
    releaseTimer_.setSingleShot(true);
    connect(&releaseTimer_, &QTimer::timeout, this, &BuiltInRecognizer::release);
}

BuiltInRecognizer::~BuiltInRecognizer() {
    // Every hearing is told to stop before the first wait, so that they wind down side by side and
    // not one after another.
    for (const std::shared_ptr<Run>& run : runs_) {
        run->abort = true;
    }
    if (loading_) {
        loading_->abort = true;
        loading_->thread->wait();
    }
    for (const std::shared_ptr<Run>& run : runs_) {
        run->thread->wait();
    }
}

RecognizerAvailability BuiltInRecognizer::availability(std::string_view locale) const {
    return Whisper::availability(locale, settings_.model);
}

void BuiltInRecognizer::warmUp() {
    const std::optional<fs::path> file = settings_.model.file();
    if (!file || (model_ && model_->file() == *file)) {
        return;
    }
    try {
        startLoad(*file);
    } catch (const std::exception& error) {
        // The hearing meets the same problem and reports it.
        logger_.error(std::string("받아쓰기 모델을 미리 불러오지 못했다: ") + error.what());
    }
}

std::shared_ptr<BuiltInRecognizer::Load> BuiltInRecognizer::startLoad(const fs::path& file) {
    // A warm-up and the hearing that follows it share one load of the same file.
    if (loading_ && loading_->file == file) {
        return loading_;
    }
    if (loading_) {
        // Another model was chosen meanwhile: that load is no longer wanted.
        loading_->abort = true;
    }
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (error) {
        throw std::runtime_error("cannot load the speech model " + file.string() + ": " + error.message());
    }
    const std::optional<std::uint64_t> available = settings_.availableMemory();
    if (available && memoryNeeded(bytes) > *available) {
        throw std::runtime_error("not enough memory for the speech model " + file.string() +
                                 ": it needs about " + std::to_string(memoryNeeded(bytes) / mebibyte) +
                                 " MB, " + std::to_string(*available / mebibyte) + " MB are available");
    }
    // The model no hearing uses any more goes before the next one comes, so that two are never in memory.
    if (runs_.empty()) {
        model_.reset();
    }
    auto load = std::make_shared<Load>();
    load->file = file;
    // The worker uses a raw pointer to the Load. The finished connection below holds the shared
    // one, so the Load outlives the worker even when loading_ has moved on to another file.
    load->thread.reset(QThread::create([load = load.get(), variants = settings_.cpuVariants] {
        try {
            if (!variants.empty()) {
                WhisperModel::loadCpuVariants(variants);
            }
            load->model = WhisperModel::load(load->file, load->abort);
        } catch (const std::exception& failure) {
            load->failure = failure.what();
        }
    }));
    connect(load->thread.get(), &QThread::finished, this, [this, load] { loaded(load); });
    loading_ = load;
    releaseTimer_.stop();
    load->thread->start();
    return load;
}

void BuiltInRecognizer::loaded(const std::shared_ptr<Load>& load) {
    // A load that was overtaken ends here too: loading_ then belongs to its successor and must
    // stay, and the abort flag keeps the unwanted model out of model_.
    if (loading_ == load) {
        loading_.reset();
    }
    if (load->model && !load->abort) {
        model_ = load->model;
        logger_.standard("받아쓰기 모델을 불러왔다: " + load->file.filename().string());
        // Without this, a model warmed up for a hearing that never comes would have no timer
        // running for it.
        if (runs_.empty()) {
            releaseLater();
        }
    }
    emit loadEnded();
}

QCoro::Task<std::shared_ptr<WhisperModel>> BuiltInRecognizer::loadedModel() {
    const std::optional<fs::path> file = settings_.model.file();
    if (!file) {
        throw std::runtime_error("no speech model is installed");
    }
    // Copies are returned: QCoro's co_return moves from a non-const lvalue.
    if (model_ && model_->file() == *file) {
        co_return std::shared_ptr<WhisperModel>(model_);
    }
    const std::shared_ptr<Load> load = startLoad(*file);
    // The thread can have ended while its queued call of loaded() is still pending, so that
    // startLoad() hands out a finished load; there is nothing to wait for then.
    if (load->thread->isRunning()) {
        co_await qCoro(load->thread.get()).waitForFinished();
    }
    if (!load->model) {
        throw std::runtime_error(load->failure.empty() ? "the speech model's load was cancelled"
                                                       : load->failure);
    }
    co_return std::shared_ptr<WhisperModel>(load->model);
}

QCoro::Task<std::shared_ptr<const PreparedSpeech>> BuiltInRecognizer::prepare(fs::path recording) {
    auto speech = std::make_shared<BuiltInSpeech>();
    // Decoding a long recording takes tens of milliseconds: it runs on a thread of its own.
    std::exception_ptr failure;
    // The lambda refers to locals of this coroutine, which stay alive in its frame during the
    // wait. An exception must not leave the thread, so it is carried over and thrown again here.
    const std::unique_ptr<QThread> decoding(QThread::create([&] {
        try {
            speech->samples = SpeechAudio::recognizerSamples(recording);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    co_await runOnThread(*decoding);
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return speech;
}

QCoro::Task<std::vector<std::string>> BuiltInRecognizer::hear(std::shared_ptr<const PreparedSpeech> speech,
                                                              std::string locale,
                                                              std::vector<std::string> contextTerms,
                                                              std::shared_ptr<Cancellation> cancellation) {
    const std::weak_ptr<const bool> alive = lifetime_;
    const std::optional<std::string> language = Whisper::language(locale);
    if (!language) {
        throw std::runtime_error("the recogniser does not know the language of " + locale);
    }
    const std::shared_ptr<WhisperModel> model = co_await loadedModel();
    if (alive.expired() || cancellation->isCancelled()) {
        throw std::runtime_error("the hearing was cancelled");
    }

    // The second hearing takes half of the cores and the main one the rest; the main one alone takes all:
    // the library's threads wait by spinning, so more threads than cores cost more than they give.
    const bool second = !contextTerms.empty();
    // With 5 threads the second hearing gets 2 and the main one 3; with 1 thread both get 1. The
    // main one leaves room only when a second hearing is already counted in secondRuns_.
    const int half = std::max(1, settings_.threads / 2);
    WhisperModel::Hearing hearing;
    hearing.samples = static_cast<const BuiltInSpeech&>(*speech).samples;
    hearing.language = *language;
    hearing.threads = second            ? half
                      : secondRuns_ > 0 ? std::max(1, settings_.threads - half)
                                        : settings_.threads;
    for (const std::string& term : contextTerms) {
        hearing.prompt += hearing.prompt.empty() ? term : ", " + term;
    }

    auto run = std::make_shared<Run>();
    std::vector<std::string> texts;
    std::exception_ptr failure;
    run->thread.reset(QThread::create([&, run = run.get()] {
        try {
            texts = model->hear(hearing, run->abort);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    const QMetaObject::Connection stop =
        connect(cancellation.get(), &Cancellation::cancelled, this, [run = run.get()] { run->abort = true; });
    runs_.insert(run);
    secondRuns_ += second ? 1 : 0;
    releaseTimer_.stop();
    co_await runOnThread(*run->thread);
    if (alive.expired()) {
        throw std::runtime_error("the hearing was cancelled");
    }
    // The connection holds a bare pointer to the run, so it has to go before the run does. The
    // bookkeeping comes before the failure is rethrown; a failed hearing would otherwise stay in
    // runs_ and block every later release().
    disconnect(stop);
    runs_.erase(run);
    secondRuns_ -= second ? 1 : 0;
    if (runs_.empty()) {
        releaseLater();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    for (std::string& text : texts) {
        text = Text::validUtf8(text);
    }
    co_return texts;
}

void BuiltInRecognizer::releaseLater() {
    releaseTimer_.start(settings_.keepLoaded());
}

void BuiltInRecognizer::release() {
    // The timer may have been started by the end of a hearing while another model was still
    // loading, so its firing alone does not prove that nothing is under way.
    if (!runs_.empty() || loading_ || !model_) {
        return;
    }
    model_.reset();
    settings_.trimMemory();
    logger_.standard("한동안 쓰지 않아 받아쓰기 모델을 내려놓았다");
    emit released();
}

} // namespace wordlark
