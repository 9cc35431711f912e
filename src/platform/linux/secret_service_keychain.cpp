#include "platform/linux/system.h"
#include "platform/signal_wait.h"

#include <QStringDecoder>
#include <memory>
#include <qt6keychain/keychain.h>

namespace wordlark {

namespace {

// QtKeychain's errors other than a missing entry become statuses of our own, -1000 minus its error number:
// -1002 could not delete, -1003 access denied by the user, -1004 access denied, -1005 no Secret Service,
// -1006 not implemented, -1007 any other failure.
std::int32_t status(const QKeychain::Job& job) {
    switch (job.error()) {
    case QKeychain::NoError:
        return KeychainStatus::success;
    case QKeychain::EntryNotFound:
        return KeychainStatus::itemNotFound;
    default:
        return -1000 - static_cast<std::int32_t>(job.error());
    }
}

// Runs the job and waits for it without blocking the event loop. The job is owned here rather than deleted
// by itself, so that it cannot go away before its results are read.
QCoro::Task<void> run(QKeychain::Job& job) {
    job.setAutoDelete(false);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &job, [&finished] { finished = true; });
    job.start();
    if (!finished) {
        co_await SignalWait(&job, &QKeychain::Job::finished);
    }
}

bool isUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes); // the decoder only runs when its result is taken
    return !decoder.hasError();
}

class SecretServiceKeychain final : public Keychain {
public:
    QCoro::Task<KeychainRead> read(QString service, QString account) override {
        QKeychain::ReadPasswordJob job(service);
        job.setKey(account);
        co_await run(job);
        const std::int32_t result = status(job);
        if (result != KeychainStatus::success) {
            co_return KeychainRead{result, {}};
        }
        co_return KeychainRead{result, job.binaryData()};
    }

    QCoro::Task<std::int32_t> write(QString service, QString account, QByteArray secret) override {
        if (!isUtf8(secret)) {
            co_return KeychainStatus::decode;
        }
        QKeychain::WritePasswordJob job(service);
        job.setKey(account);
        job.setTextData(QString::fromUtf8(secret));
        co_await run(job);
        co_return status(job);
    }

    QCoro::Task<std::int32_t> remove(QString service, QString account) override {
        QKeychain::DeletePasswordJob job(service);
        job.setKey(account);
        co_await run(job);
        co_return status(job);
    }
};

} // namespace

std::unique_ptr<Keychain> makeSystemKeychain() {
    return std::make_unique<SecretServiceKeychain>();
}

} // namespace wordlark
