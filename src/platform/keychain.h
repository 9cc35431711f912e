#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <qcoro/qcorotask.h>

namespace wordlark {

// Keychain statuses the program relies on; other failures carry negative statuses of the implementation.
namespace KeychainStatus {
inline constexpr std::int32_t success = 0;
inline constexpr std::int32_t itemNotFound = -25300;
inline constexpr std::int32_t decode = -26275;
// No answer within the caller's time limit, as from a keyring that waits on its unlock prompt.
inline constexpr std::int32_t timedOut = -1100;
} // namespace KeychainStatus

struct KeychainRead {
    std::int32_t status = KeychainStatus::success;
    QByteArray secret;
};

// Generic-password items addressed by service and account. The calls are asynchronous because the
// Secret Service answers over D-Bus; they never block the main thread.
class Keychain {
public:
    virtual ~Keychain() = default;
    virtual QCoro::Task<KeychainRead> read(QString service, QString account) = 0;
    // Creates the item or replaces its secret.
    virtual QCoro::Task<std::int32_t> write(QString service, QString account, QByteArray secret) = 0;
    virtual QCoro::Task<std::int32_t> remove(QString service, QString account) = 0;
};

} // namespace wordlark
