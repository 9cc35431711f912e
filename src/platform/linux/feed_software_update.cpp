/*
 * Looks in a release feed for a version newer than the running one and reports progress and
 * outcome through present_. A request goes from checkForUpdates to the check coroutine, which
 * turns away an empty or insecure address, awaits read for the document and passes it to judge for
 * the verdict. checking_ stays set over that wait, so the checks of one object don't overlap. The
 * coroutine resumes from Qt's event loop, which must be running for an answer to arrive.
 */
#include "platform/appcast.h"
#include "platform/linux/system.h"
#include "platform/software_update.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopedPointer>
#include <QTimer>
#include <chrono>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotask.h>

namespace wordlark {

namespace {

constexpr int transferLimitMilliseconds = 15'000;
// A release feed is a few kilobytes; anything far larger is not one.
constexpr qint64 largestFeed = 4 * 1024 * 1024;

class FeedSoftwareUpdate final : public QObject, public SoftwareUpdate {
public:
    FeedSoftwareUpdate(const std::string& feed, std::string currentVersion, Present present,
                       std::chrono::milliseconds timeLimit)
        : feed_(QString::fromStdString(feed), QUrl::StrictMode), currentVersion_(std::move(currentVersion)),
          present_(std::move(present)), timeLimit_(timeLimit) {}

    // Nothing is checked behind the user's back: the feed is read only when the user asks.
    void start() override {}

    // A request made while a check runs only repeats the checking answer; it starts no second
    // read.
    void checkForUpdates() override {
        if (checking_) {
            present_(UpdateCheck::of(UpdateCheck::Result::checking));
            return;
        }
        // The task runs at once up to its first real wait and is then left to finish by itself;
        // its outcome comes through present_ alone.
        check();
    }

private:
    QCoro::Task<> check() {
        if (feed_.isEmpty()) {
            present_(UpdateCheck::of(UpdateCheck::Result::noFeed));
            co_return;
        }
        if (!Appcast::isSecureAddress(feed_)) {
            present_(UpdateCheck::of(UpdateCheck::Result::failed));
            co_return;
        }
        checking_ = true;
        present_(UpdateCheck::of(UpdateCheck::Result::checking));
        // This object may be destroyed during the wait; the pointer is then null and the coroutine
        // ends without touching a member.
        QPointer<FeedSoftwareUpdate> alive(this);
        const std::optional<QByteArray> document = co_await read();
        if (!alive) {
            co_return;
        }
        checking_ = false;
        present_(judge(document));
    }

    QCoro::Task<std::optional<QByteArray>> read() {
        QNetworkRequest request(feed_);
        request.setTransferTimeout(transferLimitMilliseconds);
        // Cookies are neither sent nor stored, and the cache is bypassed so that an old copy of
        // the feed can't hide a new release.
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        // Deleted later rather than at once, since the coroutine may resume from inside a signal
        // the reply is still emitting.
        QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(manager_.get(request));
        // The transfer time-out only limits the wait between two bytes; a feed that trickles in would keep
        // the check going, and every later one showing "checking", for as long as it lasts.
        QTimer::singleShot(timeLimit_, reply.data(), [raw = reply.data()] { raw->abort(); });
        QObject::connect(reply.data(), &QNetworkReply::downloadProgress, reply.data(),
                         [raw = reply.data()](qint64 received, qint64) {
                             if (received > largestFeed) {
                                 raw->abort();
                             }
                         });
        co_await reply.data();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Both aborts above finish the reply with an error, so a late or oversized feed ends here;
        // without an HTTP answer the status is 0.
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            co_return std::nullopt;
        }
        co_return reply->readAll();
    }

    UpdateCheck judge(const std::optional<QByteArray>& document) const {
        const auto releases = document ? Appcast::parseFeed(*document) : std::nullopt;
        const auto current = Appcast::parseVersion(currentVersion_);
        // A running version that doesn't parse fails the check even when the feed is good, as
        // there is nothing to compare with.
        if (!releases || !current) {
            return UpdateCheck::of(UpdateCheck::Result::failed);
        }
        const auto offered = Appcast::newest(*releases);
        // A feed whose newest release is the running version compares as 0 and so counts as up to
        // date.
        if (!offered || Appcast::compareVersions(*Appcast::parseVersion(offered->version), *current) <= 0) {
            return UpdateCheck::of(UpdateCheck::Result::upToDate);
        }
        return UpdateCheck::newer(offered->version,
                                  offered->download.toString(QUrl::FullyEncoded).toStdString());
    }

    QUrl feed_;
    std::string currentVersion_;
    Present present_;
    std::chrono::milliseconds timeLimit_;
    QNetworkAccessManager manager_;
    bool checking_ = false;
};

} // namespace

std::unique_ptr<SoftwareUpdate> makeSystemSoftwareUpdate(std::string feed, std::string currentVersion,
                                                         SoftwareUpdate::Present present,
                                                         std::chrono::milliseconds timeLimit) {
    return std::make_unique<FeedSoftwareUpdate>(feed, std::move(currentVersion), std::move(present),
                                                timeLimit);
}

} // namespace wordlark
