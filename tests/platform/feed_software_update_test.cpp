/*
 * Runs the updater against servers on this machine and compares the steps it reports through its
 * callback. A check normally reports checking and then one result: a newer version with its
 * address, up to date, or failed. The fixture answers with prepared feeds, while a second server
 * sends its feed too slowly to finish. Everything runs on one event loop, so the tests wait by
 * letting it turn.
 */
#include "platform/linux/system.h"
#include "platform/software_update.h"
#include "support/local_http_server.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wordlark {
namespace {

using Result = UpdateCheck::Result;
using namespace std::chrono_literals;

// Puts the offered version first and an old 0.0.9 after it, so that taking the last item instead
// of the newest gives a wrong result.
QByteArray feedOffering(const QByteArray& version, const QString& download) {
    return R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <item>
      <enclosure url=")" +
           download.toUtf8() + R"(" sparkle:shortVersionString=")" + version + R"("/>
    </item>
    <item>
      <enclosure url="https://example.com/old.tar.gz" sparkle:shortVersionString="0.0.9"/>
    </item>
  </channel>
</rss>)";
}

// The updater against the local HTTP server, on the running version 1.4.0.
class FeedSoftwareUpdateTest : public testing::Test {
protected:
    // Runs one check with an updater of its own and returns every step it reported. The steps are
    // declared before the updater, whose callback holds a reference to them, so they outlive it.
    std::vector<UpdateCheck> checkOnce(const std::string& feedAddress) {
        std::vector<UpdateCheck> steps;
        const auto updater = makeSystemSoftwareUpdate(
            feedAddress, "1.4.0", [&](const UpdateCheck& step) { steps.push_back(step); });
        updater->start();
        EXPECT_TRUE(steps.empty()) << "starting checks nothing";
        updater->checkForUpdates();
        // The first step is usually checking, so the wait goes on until another result is last.
        // After 10 seconds it fails, and the steps so far are still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !steps.empty() && steps.back().result != Result::checking; },
                                    10000));
        return steps;
    }

    std::string feedAddress() const { return (server.base() + QStringLiteral("/appcast.xml")).toStdString(); }

    fakes::LocalHttpServer server;
};

TEST_F(FeedSoftwareUpdateTest, ANewerVersionIsOfferedWithItsDownloadAddress) {
    server.reply(200, feedOffering("1.10.0", QStringLiteral("https://example.com/wordlark-1.10.0.tar.gz")));
    const auto steps = checkOnce(feedAddress());
    // 1.10.0 is newer than 1.4.0 because 10 is greater than 4, although it sorts lower as text.
    EXPECT_EQ(steps, (std::vector<UpdateCheck>{
                         UpdateCheck::of(Result::checking),
                         UpdateCheck::newer("1.10.0", "https://example.com/wordlark-1.10.0.tar.gz")}));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].method, QByteArray("GET"));
    EXPECT_EQ(server.requests[0].path, QByteArray("/appcast.xml"));
}

TEST_F(FeedSoftwareUpdateTest, TheSameOrAnOlderVersionIsUpToDate) {
    // 1.4 counts as equal to 1.4.0, since a missing piece is zero. Neither an equal nor an older
    // version may be offered.
    for (const QByteArray& version : {QByteArray("1.4.0"), QByteArray("1.4"), QByteArray("1.3.9")}) {
        server.reply(200, feedOffering(version, QStringLiteral("https://example.com/w.tar.gz")));
        const auto steps = checkOnce(feedAddress());
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), UpdateCheck::of(Result::upToDate)) << version.constData();
    }
}

TEST_F(FeedSoftwareUpdateTest, AMalformedFeedOrAFailedTransferIsAFailedCheck) {
    using Mode = fakes::LocalHttpServer::Reply::Mode;
    const struct {
        const char* label;
        Mode mode;
        int status;
        QByteArray body;
    } cases[] = {
        {"cut off", Mode::answer, 200, "<rss><channel><item>"},
        {"not a feed", Mode::answer, 200, "<html><body>hello</body></html>"},
        {"not found", Mode::answer, 404, "not here"},
        {"no answer", Mode::closeWithoutAnswer, 0, {}},
        // A download address in the clear makes the only release unusable.
        {"insecure download", Mode::answer, 200,
         R"(<rss xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel><item>
              <enclosure url="http://example.com/w.tar.gz" sparkle:version="9.0"/></item></channel></rss>)"},
    };
    for (const auto& c : cases) {
        // A server of its own for each case: the transfer may try a dropped connection again.
        fakes::LocalHttpServer own;
        // The same reply is queued three times, so a repeated request meets the same failure and
        // not an empty queue.
        for (int attempt = 0; attempt < 3; ++attempt) {
            c.mode == Mode::answer ? own.reply(c.status, c.body) : own.reply(c.mode);
        }
        const auto steps = checkOnce((own.base() + QStringLiteral("/appcast.xml")).toStdString());
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), UpdateCheck::of(Result::failed)) << c.label;
    }
}

// Answers every request with a feed whose bytes come one every 100 ms: no pause is long enough to end the
// transfer, and the whole would take hours.
class TricklingServer {
public:
    TricklingServer() {
        // No port is given, so the system picks a free one, and feedAddress has to ask the server
        // for it.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            // The reply starts without waiting for the request to be read. The header promises
            // 100000 bytes, which at ten a second take 10000 seconds.
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nContent-Length: 100000\r\n\r\n");
            // The server owns the socket and may outlive the connection. The guarded pointer turns
            // null if the socket is deleted, and the timer then skips it.
            sockets_.emplace_back(socket);
        });
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (const auto& socket : sockets_) {
                if (socket) {
                    socket->write("<");
                }
            }
        });
        timer_.start(100);
    }

    std::string feedAddress() const {
        return QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(server_.serverPort()).toStdString();
    }

private:
    QTcpServer server_;
    QTimer timer_;
    std::vector<QPointer<QTcpSocket>> sockets_;
};

// The limit of 1 second covers the whole transfer, since a limit on silence alone would be renewed
// by each byte. The second check shows that the first one left nothing behind that blocks or ends
// the next.
TEST(FeedSoftwareUpdateTrickle, AFeedThatTricklesInFailsAtTheTimeLimitAndTheNextCheckStartsAfresh) {
    TricklingServer server;
    std::vector<UpdateCheck> steps;
    const auto updater = makeSystemSoftwareUpdate(
        server.feedAddress(), "1.4.0", [&](const UpdateCheck& step) { steps.push_back(step); }, 1s);
    for (int check = 1; check <= 2; ++check) {
        SCOPED_TRACE("check " + std::to_string(check));
        QElapsedTimer clock;
        clock.start();
        updater->checkForUpdates();
        // This looks at the last step at once, so checking must be reported before checkForUpdates
        // returns. On the second round the old failed step would otherwise end the wait too early.
        EXPECT_TRUE(QTest::qWaitFor([&] { return steps.back().result != Result::checking; }, 10000));
        EXPECT_EQ(steps.back(), UpdateCheck::of(Result::failed));
        // Well above the limit of 1 second, to leave room for a slow machine, but below the wait
        // of 10 seconds.
        EXPECT_LT(clock.elapsed(), 5000);
    }
    EXPECT_EQ(steps,
              (std::vector<UpdateCheck>{UpdateCheck::of(Result::checking), UpdateCheck::of(Result::failed),
                                        UpdateCheck::of(Result::checking), UpdateCheck::of(Result::failed)}));
}

// Both cases report a single result without checking before it, because no transfer begins. A
// missing address has a result of its own, so it can be told from a check that went wrong. Plain
// http is refused here by its host, while the other tests use it on this machine.
TEST_F(FeedSoftwareUpdateTest, NoAddressOrAnInsecureOneIsSaidWithoutReadingAnything) {
    EXPECT_EQ(checkOnce(""), (std::vector<UpdateCheck>{UpdateCheck::of(Result::noFeed)}));
    EXPECT_EQ(checkOnce("http://example.com/appcast.xml"),
              (std::vector<UpdateCheck>{UpdateCheck::of(Result::failed)}));
    EXPECT_TRUE(server.requests.isEmpty());
}

} // namespace
} // namespace wordlark
