/*
 * Answers HTTP requests over loopback from a queue of canned replies, so client code meets real
 * sockets and real connection failures. Bytes gather in a property on their socket until a request
 * is whole; then it is recorded, the front reply is taken, and its mode decides how the answer is
 * sent, broken off or withheld. The work hangs on socket signals, so an event loop must run for
 * requests to be served.
 */
#include "support/local_http_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <stdexcept>
#include <sys/socket.h>

namespace wordlark::fakes {

QByteArray LocalHttpServer::Request::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        // HTTP header names ignore case. The first match wins, and a missing header gives an empty
        // value, which reads as a length of 0 in `serve`.
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

LocalHttpServer::LocalHttpServer() {
    // No port is passed, so the system picks a free one, which `base` then reports.
    if (!server_.listen(QHostAddress::LocalHost)) {
        throw std::runtime_error("the local HTTP server cannot listen");
    }
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // A server that answers thousands of requests (the soak benchmark) must not keep every socket.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalHttpServer::base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

// Reads until one whole request has arrived (headers and a Content-Length body), then answers it.
void LocalHttpServer::serve(QTcpSocket* socket) {
    // A request may arrive in several pieces, so the bytes kept from earlier signals go in front
    // of the new ones.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return;
    }
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // `value` gives an empty array for a missing part, so a malformed request line doesn't index
    // out of range.
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    const qsizetype length = request.header("Content-Length").toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with `headerEnd` at 60 and a body of 10 bytes, this
    // waits for 74.
    if (buffer.size() < headerEnd + 4 + length) {
        return;
    }
    request.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("buffer", QByteArray());
    requests.append(request);

    Reply reply{Reply::Mode::answer, 404, {}, {}, 0};
    if (!replies_.empty()) {
        reply = replies_.front();
        replies_.pop_front();
    }
    switch (reply.mode) {
    case Reply::Mode::neverAnswer:
        // The request is already recorded and its reply used up; the connection stays open, so the
        // client is left waiting.
        return;
    case Reply::Mode::closeWithoutAnswer:
        socket->abort();
        return;
    case Reply::Mode::answer:
    case Reply::Mode::cutShort:
    case Reply::Mode::resetMidway:
    case Reply::Mode::stallMidway:
        break;
    }
    // The length announced is the whole body's even when less is sent: with 100 bytes and `sent`
    // at 40, the client misses 60.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) +
                      " Canned\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
    }
    const bool whole = reply.mode == Reply::Mode::answer;
    socket->write(head + "\r\n" + (whole ? reply.body : reply.body.left(reply.sent)));
    if (reply.mode == Reply::Mode::resetMidway) {
        // What was written goes out first; then a zero linger time makes the close a reset.
        socket->flush();
        const linger reset{1, 0};
        ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset,
                     sizeof reset);
        socket->abort();
        return;
    }
    if (reply.mode == Reply::Mode::stallMidway) {
        return;
    }
    // Unlike `abort`, this lets the bytes still queued go out before the connection closes.
    socket->disconnectFromHost();
}

} // namespace wordlark::fakes
