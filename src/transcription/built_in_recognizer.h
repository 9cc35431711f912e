#pragma once

#include "platform/log.h"
#include "transcription/speech_recognizer.h"
#include "transcription/whisper_recognizer.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace wordlark {

class WhisperModel;

struct BuiltInRecognizerSettings {
    SpeechModelSource model;
    // How long the loaded model stays in memory after its last use.
    std::function<std::chrono::milliseconds()> keepLoaded;
    // The memory the system can give without swapping, none when unknown.
    std::function<std::optional<std::uint64_t>()> availableMemory;
    // The cores the hearings share.
    int threads = 1;
    // The folder of the library's CPU variants, empty when its CPU code is built in. They are looked for at
    // the first load, not at start-up: finding the best one opens every variant.
    std::filesystem::path cpuVariants{};
    // Gives the memory freed with a released model back to the system.
    std::function<void()> trimMemory = [] {
    };
};

// Hears with whisper.cpp inside the program. One model is loaded and shared by the main hearing and the
// second one, which run at the same time on threads of their own and split the cores between them. The
// model starts loading when a recording starts and is released after it has gone unused for a while.
class BuiltInRecognizer final : public QObject, public SpeechRecognizer {
    Q_OBJECT
public:
    BuiltInRecognizer(BuiltInRecognizerSettings settings, Log& log);
    // Stops the hearings and the load under way and waits for their threads.
    ~BuiltInRecognizer() override;

    RecognizerAvailability availability(std::string_view locale) const override;
    void warmUp() override;
    QCoro::Task<std::shared_ptr<const PreparedSpeech>> prepare(std::filesystem::path recording) override;
    QCoro::Task<std::vector<std::string>> hear(std::shared_ptr<const PreparedSpeech> speech,
                                               std::string locale, std::vector<std::string> contextTerms,
                                               std::shared_ptr<Cancellation> cancellation) override;

    // Whether a model is in memory now.
    bool isLoaded() const { return model_ != nullptr; }

signals:
    // A load has ended, loaded or not.
    void loadEnded();
    void released();

private:
    struct Load;
    struct Run;

    // The loaded model of the current file, loading it first when needed; throws when it cannot be loaded.
    QCoro::Task<std::shared_ptr<WhisperModel>> loadedModel();
    std::shared_ptr<Load> startLoad(const std::filesystem::path& file);
    void loaded(const std::shared_ptr<Load>& load);
    void releaseLater();
    void release();

    BuiltInRecognizerSettings settings_;
    Logger logger_;
    std::shared_ptr<WhisperModel> model_;
    std::shared_ptr<Load> loading_;
    std::set<std::shared_ptr<Run>> runs_;
    int secondRuns_ = 0;
    QTimer releaseTimer_;
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};

} // namespace wordlark
