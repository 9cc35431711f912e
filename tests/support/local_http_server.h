#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <deque>

class QTcpSocket;

namespace wordlark::fakes {

// An HTTP/1.1 server on 127.0.0.1 that records each request and answers with the next canned reply, or
// with 404 when none is left. (A QObject only to own its sockets and connections.)
class LocalHttpServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers; // in the order received
        QByteArray body;

        QByteArray header(const QByteArray& name) const;
    };

    struct Reply {
        // cutShort, resetMidway and stallMidway announce the whole body's length, send its first `sent`
        // bytes and then close the connection, reset it, or keep it open without sending more.
        enum class Mode { answer, neverAnswer, closeWithoutAnswer, cutShort, resetMidway, stallMidway };
        Mode mode = Mode::answer;
        int status = 200;
        QByteArray body;
        // Sent after the server's own headers.
        QList<QPair<QByteArray, QByteArray>> headers;
        qsizetype sent = 0;
    };

    LocalHttpServer();

    // "http://127.0.0.1:<port>"
    QString base() const;

    void reply(int status, QByteArray body) {
        replies_.push_back({Reply::Mode::answer, status, std::move(body), {}, 0});
    }
    void reply(Reply::Mode mode) { replies_.push_back({mode, 0, {}, {}, 0}); }
    void reply(Reply reply) { replies_.push_back(std::move(reply)); }

    QList<Request> requests;

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    std::deque<Reply> replies_;
};

} // namespace wordlark::fakes
