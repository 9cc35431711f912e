#pragma once

#include "platform/log.h"
#include "transcription/speech_model_catalogue.h"

#include <QObject>
#include <QString>
#include <QUrl>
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
// request, and is renamed into place only once its SHA-1 matches. At most one download per model runs.
class SpeechModelDownloads : public QObject {
    Q_OBJECT
public:
    struct Progress {
        std::int64_t received = 0;
        // Zero until the server has said how large the file is.
        std::int64_t total = 0;
    };

    // `baseUrl` is a folder address; the model's file name is appended. Only https, or http to this
    // machine (for tests), is accepted.
    SpeechModelDownloads(std::filesystem::path modelsFolder, QUrl baseUrl, Log& log, QObject* parent = nullptr);
    ~SpeechModelDownloads() override;

    // WORDLARK_MODELS_URL when set, otherwise the models' well-known home.
    static QUrl standardBaseUrl();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path path(const SpeechModelInfo& model) const;
    bool isInstalled(const SpeechModelInfo& model) const;

    // Starts the download of `model`; nothing when it is installed or already downloading.
    void start(const SpeechModelInfo& model);
    // Stops the download and removes its partial file.
    void cancel(const SpeechModelInfo& model);
    bool isDownloading(const SpeechModelInfo& model) const;
    std::optional<Progress> progress(const SpeechModelInfo& model) const;
    // Deletes the installed file; false with a log line when it cannot be deleted.
    bool remove(const SpeechModelInfo& model);

signals:
    // The name is the catalogue's name of the model.
    void progressed(const QString& name);
    void installed(const QString& name);
    // `message` is the user's Korean line; the log has the details.
    void failed(const QString& name, const QString& message);
    void cancelled(const QString& name);
    void removed(const QString& name);

private:
    struct Download;

    std::filesystem::path folder_;
    QUrl baseUrl_;
    Logger logger_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::map<std::string, std::unique_ptr<Download>, std::less<>> downloads_;
};

} // namespace wordlark
