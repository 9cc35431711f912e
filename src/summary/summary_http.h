#pragma once

// The HTTPS transport of the credit route: one session per provider and the reading of its answers into a
// status and a body. Answers are mapped by the wire files; transfer failures are thrown.

#include "summary/summary_wire.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace wordlark {

// The transfer itself failed: no connection, a time-out, a cancel, a TLS failure or a broken answer. The
// text is the transport's own description and never holds a header value.
class SummaryTransferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

// The API address of a provider: `publicBase` unless the environment variable `override` holds another
// base. None when the address cannot be formed, or when it would send the key in the clear to a host other
// than this machine.
std::optional<QUrl> summaryEndpoint(const char* override, std::string_view publicBase, std::string_view path);

// One provider's session: no cookies, no cache and no stored credentials, and a limit on the whole transfer.
class SummaryHttp {
public:
    static constexpr std::chrono::milliseconds defaultTransferLimit{20'000};

    explicit SummaryHttp(std::chrono::milliseconds transferLimit = defaultTransferLimit);

    // POSTs `body` with `headers` in their order. None when the answer is not an HTTP response; throws
    // SummaryTransferError when the transfer fails, ends before the announced length or outlasts the limit.
    QCoro::Task<std::optional<HttpAnswer>> post(QUrl url, std::vector<HttpHeader> headers, QByteArray body);

private:
    QNetworkAccessManager manager_;
    std::chrono::milliseconds transferLimit_;
};

} // namespace wordlark
