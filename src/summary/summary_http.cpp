#include "summary/summary_http.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopedPointer>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

namespace wordlark {

namespace {

bool isLoopback(const QUrl& url) {
    const QString host = url.host();
    return host == QStringLiteral("localhost") || QHostAddress(host).isLoopback();
}

// Errors of the connection or a proxy (Qt numbers them below 200) end the transfer even when a status line
// had already arrived; an answer cut short is not an answer.
bool isTransferFailure(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

std::optional<QUrl> summaryEndpoint(const char* override, std::string_view publicBase,
                                    std::string_view path) {
    QString base = qEnvironmentVariable(override);
    if (base.isEmpty()) {
        base = QString::fromUtf8(publicBase.data(), static_cast<qsizetype>(publicBase.size()));
    }
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    const QUrl url(base + QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())),
                   QUrl::StrictMode);
    const bool secure = url.scheme() == QStringLiteral("https");
    const bool local = url.scheme() == QStringLiteral("http") && isLoopback(url);
    if (!url.isValid() || url.host().isEmpty() || !(secure || local)) {
        return std::nullopt;
    }
    return url;
}

SummaryHttp::SummaryHttp(std::chrono::milliseconds transferLimit) : transferLimit_(transferLimit) {
    // A redirect would carry the key and the text to another address; it is an answer like any other.
    manager_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QCoro::Task<std::optional<HttpAnswer>> SummaryHttp::post(QUrl url, std::vector<HttpHeader> headers,
                                                         QByteArray body) {
    // The manager has no cache; these attributes keep cookies and credentials out of the session as well.
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const HttpHeader& header : headers) {
        request.setRawHeader(QByteArray::fromStdString(header.name), QByteArray::fromStdString(header.value));
    }
    // A plain body: Qt forgets the announced length of a body it decompresses, and that length is how an
    // answer cut short is told from a whole one.
    request.setRawHeader("Accept-Encoding", "identity");

    QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(manager_.post(request, body));
    // Qt's own transfer time-out restarts with every byte received; this one bounds the whole transfer.
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply.data(), [&timedOut, &reply] {
        timedOut = true;
        reply->abort();
    });
    limit.start(transferLimit_);
    co_await reply.data();
    limit.stop();

    if (timedOut) {
        throw SummaryTransferError("전송이 " + std::to_string(transferLimit_.count()) +
                                   "ms 안에 끝나지 않았다");
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransferFailure(reply->error()) ||
        (reply->error() != QNetworkReply::NoError && !status.isValid())) {
        throw SummaryTransferError(reply->errorString().toStdString());
    }
    if (!status.isValid()) {
        co_return std::nullopt;
    }
    QByteArray answer = reply->readAll();
    // A connection closed or reset early can end without an error, above all after an error status.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != answer.size()) {
        throw SummaryTransferError("응답이 끊겼다: " + std::to_string(answer.size()) + "바이트 / " +
                                   announced.toString().toStdString() + "바이트");
    }
    co_return HttpAnswer{status.toInt(), std::move(answer)};
}

} // namespace wordlark
