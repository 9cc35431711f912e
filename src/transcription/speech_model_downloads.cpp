/*
 * Downloads speech models over HTTP into a folder, resuming from a ".part" file and giving a model
 * its final name once its SHA-1 matches. start() hashes what an earlier attempt left, then
 * request() asks for the rest; decide() judges the reply's status, receive() and write() append
 * the body, and arrive() fails the download or passes it to install(). For each download the file,
 * the running hash and progress.received have to describe the same bytes. When decide(), restart()
 * or write() gives false, the Download may be gone or its reply replaced, and the caller must stop
 * at once.
 */
#include "transcription/speech_model_downloads.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace wordlark {

namespace fs = std::filesystem;

namespace {

constexpr char builtInBaseUrl[] = "https://huggingface.co/ggerganov/whisper.cpp/resolve/main/";
// Room left free beside a model: a disk filled to the last byte troubles every other program.
constexpr std::int64_t spaceMargin = 64 * 1024 * 1024;
// A partial file of gigabytes is hashed in slices between events, so the windows stay responsive.
constexpr std::int64_t hashSlice = 4 * 1024 * 1024;
constexpr qint64 progressInterval = 100;

// QUrl::resolved() replaces everything after the last slash: with the base path /models the file
// name would take the place of "models", with /models/ it is put behind it.
QUrl folderUrl(QUrl url) {
    if (!url.path().endsWith(QLatin1Char('/'))) {
        url.setPath(url.path() + QLatin1Char('/'));
    }
    return url;
}

// A model is code the recogniser loads; plain http is taken only from this machine.
bool isSafe(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    if (url.scheme() == QStringLiteral("https")) {
        return true;
    }
    // "localhost" is a name and not a numeric address, so QHostAddress cannot recognise it and it
    // is compared on its own.
    const QString host = url.host();
    return url.scheme() == QStringLiteral("http") &&
           (host == QStringLiteral("localhost") || QHostAddress(host).isLoopback());
}

// Signed download addresses carry their token in the query.
std::string logged(const QUrl& url) {
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString();
}

QString sizeText(std::int64_t bytes) {
    // Decimal units: 1,610,612,736 bytes read "1.6GB". Sizes below a billion are rounded up to
    // whole megabytes, so that these are never understated: 640,679,936 bytes read "641MB".
    if (bytes >= 1'000'000'000) {
        return QString::number(static_cast<double>(bytes) / 1e9, 'f', 1) + QStringLiteral("GB");
    }
    return QString::number((bytes + 999'999) / 1'000'000) + QStringLiteral("MB");
}

// The free space `remaining` more bytes need in `folder`, when the folder's file system has less.
std::optional<std::int64_t> spaceShortfall(const fs::path& folder, std::int64_t remaining) {
    const QStorageInfo storage(QString::fromStdString(folder.string()));
    // A partial file larger than the catalogue's approximate size makes `remaining` negative, and
    // then the margin alone is asked for. For 547 MiB the need is 611 MiB. The result is the whole
    // need, not the missing part, and a file system that cannot be queried counts as having room.
    const std::int64_t needed = std::max<std::int64_t>(remaining, 0) + spaceMargin;
    if (!storage.isValid() || storage.bytesAvailable() >= needed) {
        return std::nullopt;
    }
    return needed;
}

struct ContentRange {
    std::int64_t first = 0;
    // Zero when the server gives "*".
    std::int64_t total = 0;
};

// "bytes <first>-<last>/<total or *>"
std::optional<ContentRange> parseContentRange(const QByteArray& header) {
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes ")) {
        return std::nullopt;
    }
    const qsizetype dash = value.indexOf('-');
    const qsizetype slash = value.indexOf('/');
    if (dash < 0 || slash < dash) {
        return std::nullopt;
    }
    bool firstOk = false;
    bool lastOk = false;
    const std::int64_t first = value.mid(6, dash - 6).toLongLong(&firstOk);
    const std::int64_t last = value.mid(dash + 1, slash - dash - 1).toLongLong(&lastOk);
    const QByteArray totalText = value.mid(slash + 1);
    bool totalOk = totalText == "*";
    const std::int64_t total = totalOk ? 0 : totalText.toLongLong(&totalOk);
    if (!firstOk || !lastOk || !totalOk || first < 0 || last < first || (total != 0 && last >= total)) {
        return std::nullopt;
    }
    return ContentRange{first, total};
}

} // namespace

// The reason decides two things: the text shown, through message(), and whether the partial file
// survives, through keepsPartial().
enum class SpeechModelDownloads::Failure {
    unsafeAddress,
    unsafeRedirect,
    noSpace,
    file,
    notFound,
    status,
    network,
    timeout,
    cut,
    damaged,
};

// `figure` is the number of bytes needed for noSpace and the HTTP status for status; the other
// texts do not use it.
QString SpeechModelDownloads::message(Failure failure, std::int64_t figure) {
    switch (failure) {
    case Failure::unsafeAddress:
        return QStringLiteral("받아쓰기 모델 주소가 안전하지 않아 받지 않았어요. WORDLARK_MODELS_URL을 "
                              "https 주소로 고쳐 주세요");
    case Failure::unsafeRedirect:
        return QStringLiteral("서버가 안전하지 않은 주소로 넘겨서 받아쓰기 모델을 받지 않았어요");
    case Failure::noSpace:
        return QStringLiteral("저장 공간이 모자라요. 받아쓰기 모델을 받으려면 빈 공간이 %1 있어야 해요")
            .arg(sizeText(figure));
    case Failure::file:
        return QStringLiteral("받아쓰기 모델을 저장하지 못했어요. 저장 공간과 폴더를 확인해 주세요");
    case Failure::notFound:
        return QStringLiteral("서버에서 받아쓰기 모델을 찾지 못했어요. 잠시 뒤에 다시 받아 주세요");
    case Failure::status:
        return QStringLiteral("서버가 받아쓰기 모델을 내주지 않았어요(HTTP %1). 잠시 뒤에 다시 받아 주세요")
            .arg(figure);
    case Failure::network:
        return QStringLiteral("받아쓰기 모델을 받지 못했어요. 인터넷 연결을 확인해 주세요");
    case Failure::timeout:
        return QStringLiteral(
            "서버가 응답하지 않아 받기를 멈췄어요. 인터넷 연결을 확인하고 다시 받아 주세요");
    case Failure::cut:
        return QStringLiteral("받는 중에 연결이 끊겼어요. 다시 받으면 받은 곳부터 이어서 받아요");
    case Failure::damaged:
        return QStringLiteral("받은 파일이 손상됐거나 받아쓰기 모델이 아니에요. 다시 받아 주세요");
    }
    return {};
}

// What arrived intact is worth continuing from; a file that failed its check or could not be written is not.
bool SpeechModelDownloads::keepsPartial(Failure failure) {
    return failure != Failure::file && failure != Failure::damaged;
}

// One running download, owned by downloads_ until end() erases it. Once the partial file has been
// hashed, `hash` covers exactly the first progress.received bytes of `file`, and a step that
// changes one has to change the others.
struct SpeechModelDownloads::Download {
    // Tells this download from a later one of the same model, which a name could not do for a
    // hashing step still queued.
    std::uint64_t id = 0;
    std::string name;
    std::string sha1;
    QUrl url;
    fs::path partPath;
    fs::path finalPath;
    QFile file;
    QCryptographicHash hash{QCryptographicHash::Sha1};
    QNetworkReply* reply = nullptr;
    Progress progress;
    // Bytes of the partial file hashed before the rest is asked for.
    std::int64_t hashed = 0;
    // Whether the current reply's status has been judged.
    bool decided = false;
    // A download starts over at most once when the server's range does not fit the partial file.
    bool restarted = false;
    // Invalid until the first report, which therefore goes out without delay.
    QElapsedTimer sinceProgress;
};

SpeechModelDownloads::SpeechModelDownloads(fs::path modelsFolder, QUrl baseUrl, Log& log,
                                           std::chrono::milliseconds transferTimeout, QObject* parent)
    : QObject(parent), folder_(std::move(modelsFolder)), baseUrl_(folderUrl(std::move(baseUrl))),
      logger_(log, "transcription"), transferTimeout_(transferTimeout),
      network_(std::make_unique<QNetworkAccessManager>()) {
    // Each redirect is checked against the same rule as the first address.
    network_->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

SpeechModelDownloads::~SpeechModelDownloads() {
    for (const auto& [name, download] : downloads_) {
        if (download->reply) {
            // abort() emits finished, so the reply is disconnected first; otherwise arrive() would
            // run on an object being destroyed. The partial files stay for the next start().
            download->reply->disconnect(this);
            download->reply->abort();
        }
        logger_.standard("받아쓰기 모델 받기를 멈추고 " + std::to_string(download->progress.received) +
                         "바이트를 남긴다: " + name);
    }
}

QUrl SpeechModelDownloads::standardBaseUrl() {
    // The variable replaces the built-in address without a check here; start() tests the URL made
    // from it.
    const QString configured = qEnvironmentVariable("WORDLARK_MODELS_URL");
    return folderUrl(QUrl(configured.isEmpty() ? QString::fromLatin1(builtInBaseUrl) : configured));
}

fs::path SpeechModelDownloads::path(const SpeechModelInfo& model) const {
    return folder_ / model.fileName();
}

bool SpeechModelDownloads::isInstalled(const SpeechModelInfo& model) const {
    std::error_code error;
    // The name is enough: install() gives it to a file only after the hash has matched. An error
    // while looking counts as not installed.
    return fs::is_regular_file(path(model), error);
}

bool SpeechModelDownloads::isDownloading(const SpeechModelInfo& model) const {
    return find(model.name) != nullptr;
}

std::optional<SpeechModelDownloads::Progress>
SpeechModelDownloads::progress(const SpeechModelInfo& model) const {
    if (const Download* download = find(model.name)) {
        return download->progress;
    }
    return std::nullopt;
}

void SpeechModelDownloads::start(const SpeechModelInfo& model) {
    const std::string name(model.name);
    if (find(name) || isInstalled(model)) {
        return;
    }
    const QUrl url = baseUrl_.resolved(QUrl(QString::fromStdString(model.fileName())));
    if (!isSafe(url)) {
        // No Download exists yet, so failures up to the opening of the file go through report()
        // and not through fail().
        report(name, Failure::unsafeAddress, "https도 이 컴퓨터도 아닌 주소: " + logged(url), 0);
        return;
    }
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) {
        report(name, Failure::file, "폴더를 만들지 못했다: " + folder_.string() + ": " + error.message(), 0);
        return;
    }
    const fs::path partPath = folder_ / (model.fileName() + ".part");
    const std::uintmax_t partial = fs::exists(partPath, error) ? fs::file_size(partPath, error) : 0;
    // Bytes already on disk need no new room: with 200 MiB of a 547 MiB model there, 347 + 64 =
    // 411 MiB have to be free.
    const std::int64_t already = error ? 0 : static_cast<std::int64_t>(partial);
    if (const auto needed = spaceShortfall(folder_, model.approximateBytes - already)) {
        report(name, Failure::noSpace, "빈 공간 " + std::to_string(*needed) + "바이트가 필요하다", *needed);
        return;
    }

    auto download = std::make_unique<Download>();
    download->id = nextId_++;
    download->name = name;
    download->sha1 = std::string(model.sha1);
    download->url = url;
    download->partPath = partPath;
    download->finalPath = path(model);
    // ReadWrite keeps the bytes already there and starts at position zero. hashPartialFile() reads
    // them all, which leaves the position at the end, where write() goes on.
    download->file.setFileName(partPath);
    // Unbuffered, so a full disk shows at the write that meets it.
    if (!download->file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        report(name, Failure::file,
               "부분 파일을 열지 못했다: " + partPath.string() + ": " +
                   download->file.errorString().toStdString(),
               0);
        return;
    }
    download->progress.received = download->file.size();
    Download& started = *download;
    downloads_.emplace(name, std::move(download));
    logger_.standard("받아쓰기 모델 받기 시작: " + name + ", " + logged(url) + ", " +
                     std::to_string(started.progress.received) + "바이트부터");
    // The hash state is not stored on disk, so the bytes of an earlier attempt go through it
    // before the rest is requested.
    if (started.progress.received > 0) {
        hashPartialFile(started.id);
    } else {
        request(started);
    }
}

void SpeechModelDownloads::hashPartialFile(std::uint64_t id) {
    // Looked up again at each step, because a cancel may have removed the download while the timer
    // was pending.
    Download* download = find(id);
    if (!download) {
        return;
    }
    // 10 MiB are read as 4, 4 and 2 MiB. Bytes are still due at this point, so an empty read means
    // an error or a file that shrank, not the end of the work.
    const QByteArray slice =
        download->file.read(std::min(hashSlice, download->progress.received - download->hashed));
    if (slice.isEmpty()) {
        fail(*download, Failure::file,
             "부분 파일을 읽지 못했다: " + download->file.errorString().toStdString());
        return;
    }
    download->hash.addData(slice);
    download->hashed += slice.size();
    if (download->hashed < download->progress.received) {
        QTimer::singleShot(0, this, [this, id] { hashPartialFile(id); });
        return;
    }
    request(*download);
}

void SpeechModelDownloads::request(Download& download) {
    QNetworkRequest request(download.url);
    // Sizes and ranges count the file's own bytes, never a compressed form.
    request.setRawHeader("Accept-Encoding", "identity");
    // With 1000 bytes on disk this asks for "bytes=1000-", from the 1001st byte to the end.
    if (download.progress.received > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(download.progress.received) + "-");
    }
    // The time-out measures a stretch without data, not the length of the whole transfer.
    request.setTransferTimeout(static_cast<int>(transferTimeout_.count()));
    download.decided = false;
    download.reply = network_->get(request);

    // The lambdas hold a bare pointer to the download. That works because drop() disconnects the
    // reply before end() erases the entry.
    Download* current = &download;
    QNetworkReply* reply = download.reply;
    connect(reply, &QNetworkReply::redirected, this, [this, current, reply](const QUrl& target) {
        if (isSafe(target)) {
            emit reply->redirectAllowed();
            return;
        }
        fail(*current, Failure::unsafeRedirect, "안전하지 않은 주소로 넘기려 했다: " + logged(target));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, current] { receive(*current); });
    connect(reply, &QNetworkReply::finished, this, [this, current] { arrive(*current); });
}

// Judges the status of the current reply once, before its first byte is kept.
bool SpeechModelDownloads::decide(Download& download) {
    QNetworkReply& reply = *download.reply;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    download.decided = true;
    if (status == 200) {
        // A 200 carries the file from its first byte, so what is on disk and in the hash has to go
        // before anything is appended.
        if (download.progress.received > 0) {
            logger_.standard("서버가 범위를 무시해 처음부터 받는다: " + download.name);
            if (!download.file.resize(0) || !download.file.seek(0)) {
                fail(download, Failure::file,
                     "부분 파일을 비우지 못했다: " + download.file.errorString().toStdString());
                return false;
            }
            download.hash.reset();
            download.progress.received = 0;
        }
        // Zero stands for an unknown size; the space check below and the length check in arrive()
        // are then left out.
        download.progress.total = length.isValid() ? length.toLongLong() : 0;
    } else if (status == 206) {
        const QByteArray header = reply.rawHeader("Content-Range");
        const std::optional<ContentRange> range = parseContentRange(header);
        // A range that starts anywhere else would leave a gap or an overlap in the file.
        if (!range || range->first != download.progress.received) {
            return restart(download, status,
                           "Content-Range가 " + std::to_string(download.progress.received) +
                               "바이트에서 시작하지 않는다: " + header.toStdString());
        }
        // Content-Length counts just the part sent: from byte 1000 with a length of 4000 the total
        // is 5000.
        download.progress.total =
            range->total > 0 ? range->total : (length.isValid() ? range->first + length.toLongLong() : 0);
    } else if (status == 416) {
        // The range cannot be met, for instance because the partial file is already as long as the
        // one on the server.
        return restart(download, status,
                       "서버가 " + std::to_string(download.progress.received) +
                           "바이트부터의 범위를 거절했다");
    } else {
        fail(download, status == 404 ? Failure::notFound : Failure::status,
             "HTTP " + std::to_string(status) + " " +
                 reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString(),
             status);
        return false;
    }
    // start() could go only by the catalogue's approximate size; this repeats the check with the
    // size the server gave.
    if (download.progress.total > 0) {
        if (const auto needed =
                spaceShortfall(folder_, download.progress.total - download.progress.received)) {
            fail(download, Failure::noSpace,
                 "파일 " + std::to_string(download.progress.total) + "바이트에 빈 공간 " +
                     std::to_string(*needed) + "바이트가 필요하다",
                 *needed);
            return false;
        }
    }
    return true;
}

bool SpeechModelDownloads::restart(Download& download, int status, const std::string& reason) {
    // A second misfit ends the download, so that a server that keeps answering this way cannot
    // cause an endless loop.
    if (download.restarted) {
        fail(download, Failure::status, "HTTP " + std::to_string(status) + ": " + reason, status);
        return false;
    }
    logger_.standard("받아쓰기 모델을 처음부터 다시 받는다: " + download.name + ": " + reason);
    drop(download);
    if (!download.file.resize(0) || !download.file.seek(0)) {
        fail(download, Failure::file,
             "부분 파일을 비우지 못했다: " + download.file.errorString().toStdString());
        return false;
    }
    download.hash.reset();
    download.progress = {};
    download.restarted = true;
    request(download);
    // False also after a successful restart: the caller is still working on the old reply and must
    // not read on.
    return false;
}

void SpeechModelDownloads::receive(Download& download) {
    QNetworkReply& reply = *download.reply;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200 && status != 206) {
        // The body of a redirect being followed, or of an error judged once the reply has finished.
        reply.readAll();
        return;
    }
    // After a false result `download` may no longer exist, so nothing below may run.
    if ((!download.decided && !decide(download)) || !write(download)) {
        return;
    }
    const bool whole = download.progress.total > 0 && download.progress.received == download.progress.total;
    if (!whole && download.sinceProgress.isValid() && download.sinceProgress.elapsed() < progressInterval) {
        return;
    }
    download.sinceProgress.start();
    // Last: a listener may cancel the download.
    emit progressed(QString::fromStdString(download.name), download.progress.received,
                    download.progress.total);
}

bool SpeechModelDownloads::write(Download& download) {
    // A reply aborted by the transfer time-out is closed and has nothing more to give.
    if (!download.reply->isOpen()) {
        return true;
    }
    const QByteArray bytes = download.reply->readAll();
    if (bytes.isEmpty()) {
        return true;
    }
    // A short write counts as a failure. The hash and the count move on only after a full one, so
    // they keep matching the file.
    if (download.file.write(bytes) != bytes.size()) {
        fail(download, Failure::file,
             "부분 파일에 쓰지 못했다: " + download.file.errorString().toStdString());
        return false;
    }
    download.hash.addData(bytes);
    download.progress.received += bytes.size();
    return true;
}

void SpeechModelDownloads::arrive(Download& download) {
    QNetworkReply& reply = *download.reply;
    const bool answered = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // Error statuses are judged here, and so are replies that finished without a body for
    // receive().
    if (answered && !download.decided && !decide(download)) {
        return;
    }
    if (download.decided && !write(download)) {
        return;
    }
    const QNetworkReply::NetworkError error = reply.error();
    const std::string details = reply.errorString().toStdString() + " (" +
                                std::to_string(static_cast<int>(error)) + "), " +
                                std::to_string(download.progress.received) + "바이트 받음";
    // The transfer time-out aborts the reply; a cancel never reaches here.
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        fail(download, Failure::timeout, details);
    } else if (error != QNetworkReply::NoError) {
        // A judged status means that the transfer had begun, so the message offers to resume;
        // otherwise it is reported as a connection problem.
        fail(download, download.decided ? Failure::cut : Failure::network, details);
    } else if (!download.decided) {
        fail(download, Failure::network, "상태 없는 응답: " + details);
    } else if (download.progress.total > 0 && download.progress.received != download.progress.total) {
        fail(download, Failure::cut, details + " / " + std::to_string(download.progress.total) + "바이트");
    } else {
        // Reached with an unknown total too; the hash in install() then decides whether the file
        // is complete.
        install(download);
    }
}

void SpeechModelDownloads::install(Download& download) {
    // The data is forced to disk before the rename, so that a power loss does not leave the final
    // name on a file whose content never got there.
    if (::fsync(download.file.handle()) != 0) {
        fail(download, Failure::file,
             "부분 파일을 디스크에 쓰지 못했다: " + std::generic_category().message(errno));
        return;
    }
    const QByteArray actual = download.hash.result().toHex();
    if (actual != QByteArray::fromStdString(download.sha1)) {
        fail(download, Failure::damaged,
             "SHA-1이 " + download.sha1 + "가 아니라 " + actual.toStdString() + "이다 (" +
                 std::to_string(download.progress.received) + "바이트)");
        return;
    }
    download.file.close();
    const QString partPath = QString::fromStdString(download.partPath.string());
    // QFile::rename() does not overwrite, so it also fails when the model is already there.
    if (!QFile::rename(partPath, QString::fromStdString(download.finalPath.string()))) {
        std::error_code error;
        if (!fs::is_regular_file(download.finalPath, error)) {
            fail(download, Failure::file,
                 "부분 파일의 이름을 " + download.finalPath.string() + "로 바꾸지 못했다");
            return;
        }
        // Another copy of the program finished first; its file is as good as this one.
        logger_.standard("받아쓰기 모델이 이미 있어 받은 파일을 버린다: " + download.finalPath.string());
        fs::remove(download.partPath, error);
    }
    const QString name = QString::fromStdString(download.name);
    logger_.standard("받아쓰기 모델 설치: " + download.finalPath.string());
    // end() destroys the download, hence the copy of the name. The signal comes after it, so a
    // listener finds the model no longer downloading.
    end(download, true);
    emit installed(name);
}

void SpeechModelDownloads::cancel(const SpeechModelInfo& model) {
    if (Download* download = find(model.name)) {
        const QString name = QString::fromStdString(download->name);
        logger_.standard("받아쓰기 모델 받기 취소: " + download->name);
        end(*download, false);
        emit cancelled(name);
        return;
    }
    // With no download running, this clears what an earlier one left behind, and no signal is
    // sent.
    std::error_code error;
    fs::remove(folder_ / (model.fileName() + ".part"), error);
}

bool SpeechModelDownloads::remove(const SpeechModelInfo& model) {
    const fs::path file = path(model);
    std::error_code error;
    if (!isInstalled(model) || !fs::remove(file, error)) {
        logger_.error("받아쓰기 모델을 지우지 못했다: " + file.string() + ": " +
                      (error ? error.message() : std::string("파일이 없다")));
        return false;
    }
    logger_.standard("받아쓰기 모델을 지웠다: " + file.string());
    emit removed(QString::fromStdString(std::string(model.name)));
    return true;
}

void SpeechModelDownloads::report(const std::string& name, Failure failure, const std::string& details,
                                  std::int64_t figure) {
    logger_.error("받아쓰기 모델 받기 실패: " + name + ": " + details);
    emit failed(QString::fromStdString(name), message(failure, figure));
}

void SpeechModelDownloads::fail(Download& download, Failure failure, const std::string& details,
                                std::int64_t figure) {
    // end() destroys `download`, so the name is copied first, `details` must not refer into it,
    // and callers must leave it alone afterwards. The report comes last, so that a listener can
    // start the same model again.
    const std::string name = download.name;
    end(download, keepsPartial(failure));
    report(name, failure, details, figure);
}

void SpeechModelDownloads::drop(Download& download) {
    // The pointer is cleared and the signals are cut before abort(), which emits finished and
    // would lead back into arrive(). deleteLater() is needed because this may run inside one of
    // the reply's own signals.
    if (QNetworkReply* reply = std::exchange(download.reply, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void SpeechModelDownloads::end(Download& download, bool keepPartial) {
    drop(download);
    download.file.close();
    std::error_code error;
    // An empty partial file is removed even when it was to be kept. After a rename in install()
    // the file is gone already; file_size() then gives an error value other than zero, and nothing
    // is removed.
    if (!keepPartial || fs::file_size(download.partPath, error) == 0) {
        fs::remove(download.partPath, error);
    }
    downloads_.erase(downloads_.find(download.name));
}

SpeechModelDownloads::Download* SpeechModelDownloads::find(std::string_view name) const {
    const auto found = downloads_.find(name);
    return found == downloads_.end() ? nullptr : found->second.get();
}

SpeechModelDownloads::Download* SpeechModelDownloads::find(std::uint64_t id) const {
    for (const auto& [name, download] : downloads_) {
        if (download->id == id) {
            return download.get();
        }
    }
    return nullptr;
}

} // namespace wordlark
