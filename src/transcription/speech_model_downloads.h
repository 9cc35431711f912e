#pragma once

#include "platform/log.h"
#include "transcription/speech_model_catalogue.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QNetworkAccessManager;

namespace wordlark {

// The speech models of the catalogue in the user's models folder: which are installed, and their downloads.
// A download goes to "<file>.part" beside the model, continues a partial file left by a cut with a range
// request, and is renamed into place only once its SHA-1 matches. At most one download per model runs;
// different models may download side by side.
class SpeechModelDownloads : public QObject {
    Q_OBJECT
public:
    struct Progress {
        std::int64_t received = 0;
        // Zero until the server has said how large the file is.
        std::int64_t total = 0;
    };

    // `baseUrl` is a folder address; the model's file name is appended. Only https, or http to this
    // machine (for tests), is accepted. A transfer that receives nothing for `transferTimeout` fails.
    SpeechModelDownloads(std::filesystem::path modelsFolder, QUrl baseUrl, Log& log,
                         std::chrono::milliseconds transferTimeout = std::chrono::seconds(30),
                         QObject* parent = nullptr);
    // Aborts the running downloads and keeps their partial files, so a later start continues them.
    ~SpeechModelDownloads() override;

    // WORDLARK_MODELS_URL when set, otherwise the models' well-known home; always ending in "/".
    static QUrl standardBaseUrl();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path path(const SpeechModelInfo& model) const;
    bool isInstalled(const SpeechModelInfo& model) const;

    // Starts the download of `model` (its name, size and SHA-1 are copied); nothing when it is installed or
    // already downloading. A download that cannot begin (an unsafe address, no folder, too little free
    // space) signals `failed` before this returns, without asking the server.
    void start(const SpeechModelInfo& model);
    // Stops the download and removes its partial file; a partial file left by an earlier cut is removed
    // as well, without a signal.
    void cancel(const SpeechModelInfo& model);
    bool isDownloading(const SpeechModelInfo& model) const;
    std::optional<Progress> progress(const SpeechModelInfo& model) const;
    // Deletes the installed file; false with a log line when it cannot be deleted.
    bool remove(const SpeechModelInfo& model);

signals:
    // The name is the catalogue's name of the model. Progress comes at most every 100 ms, and once more
    // when the last byte has arrived.
    void progressed(const QString& name, qint64 received, qint64 total);
    void installed(const QString& name);
    // `message` is the user's Korean line; the log has the details. A download cut short keeps its
    // partial file, and the next start continues it.
    void failed(const QString& name, const QString& message);
    void cancelled(const QString& name);
    void removed(const QString& name);

private:
    struct Download;
    enum class Failure;

    static QString message(Failure failure, std::int64_t figure);
    static bool keepsPartial(Failure failure);

    void hashPartialFile(std::uint64_t id);
    void request(Download& download);
    void receive(Download& download);
    bool decide(Download& download);
    bool restart(Download& download, int status, const std::string& reason);
    bool write(Download& download);
    void arrive(Download& download);
    void install(Download& download);
    // `figure` is the space needed or the HTTP status, for the message.
    void report(const std::string& name, Failure failure, const std::string& details, std::int64_t figure);
    void fail(Download& download, Failure failure, const std::string& details, std::int64_t figure = 0);
    // Lets go of the current reply without hearing from it again.
    void drop(Download& download);
    // Forgets the download; its partial file stays only when asked and not empty.
    void end(Download& download, bool keepPartial);
    Download* find(std::string_view name) const;
    Download* find(std::uint64_t id) const;

    std::filesystem::path folder_;
    QUrl baseUrl_;
    Logger logger_;
    std::chrono::milliseconds transferTimeout_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::map<std::string, std::unique_ptr<Download>, std::less<>> downloads_;
    std::uint64_t nextId_ = 1;
};

} // namespace wordlark
