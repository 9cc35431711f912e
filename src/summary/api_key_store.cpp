/*
 * Keeps one API key per summary provider in the keychain and turns its status codes into results
 * or `KeychainFailure`. A read runs apart from its caller, through `relay` and a shared promise,
 * so that it can be given up after a limit; saving and removing wait without one. `readAPIKey`
 * wraps a read for callers that want a failure as a value.
 */
#include "summary/api_key_store.h"

#include "platform/app_identifier.h"
#include "platform/signal_wait.h"
#include "text/text.h"

#include <QFutureWatcher>
#include <QPromise>
#include <exception>
#include <memory>

namespace wordlark {

namespace {

QString service() {
    return QString::fromUtf8(appIdentifier.data(), static_cast<qsizetype>(appIdentifier.size()));
}

// Hands the keychain's answer, or what it threw, to `answer` whenever it comes.
QCoro::Task<> relay(QCoro::Task<KeychainRead> reading, std::shared_ptr<QPromise<KeychainRead>> answer) {
    try {
        // This coroutine holds its own share of the promise, so a late answer still has somewhere
        // to go after `read` has given up.
        answer->addResult(co_await std::move(reading));
    } catch (...) {
        answer->setException(std::current_exception());
    }
    // Needed after an exception too, or the future would never count as finished.
    answer->finish();
}

bool isUtf8(const QByteArray& bytes) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Bytes pass only when `Text::validUtf8` gives them back unchanged.
    return Text::validUtf8(view) == view;
}

} // namespace

KeychainFailure::KeychainFailure(std::int32_t status)
    : status_(status), text_("키체인 오류 " + std::to_string(status)) {}

QString APIKeyStore::account(SummaryProvider provider) {
    switch (provider) {
    case SummaryProvider::claude:
        return QStringLiteral("anthropic-api-key");
    case SummaryProvider::chatGPT:
        return QStringLiteral("openai-api-key");
    }
    return {};
}

QCoro::Task<std::optional<std::string>> APIKeyStore::read(SummaryProvider provider) {
    // The read goes on without us after the limit; its answer then reaches nobody.
    const auto answer = std::make_shared<QPromise<KeychainRead>>();
    answer->start();
    const QFuture<KeychainRead> future = answer->future();
    QFutureWatcher<KeychainRead> watcher;
    watcher.setFuture(future);
    // A QCoro task starts at once and runs on when the returned task is dropped, so nothing is
    // awaited here.
    relay(keychain_->read(service(), account(provider)), answer);
    // The watcher tells of the end only from the event loop; an answer given at once is taken at once.
    if (!future.isFinished() && !co_await SignalWait(&watcher, &QFutureWatcherBase::finished, readLimit_)) {
        throw KeychainFailure(KeychainStatus::timedOut);
    }
    // Also rethrows whatever `relay` caught from the keychain.
    const KeychainRead result = future.result();
    // A missing key is an ordinary answer, so it is sorted out before the other statuses become
    // failures.
    if (result.status == KeychainStatus::itemNotFound) {
        co_return std::nullopt;
    }
    if (result.status != KeychainStatus::success) {
        throw KeychainFailure(result.status);
    }
    if (!isUtf8(result.secret)) {
        throw KeychainFailure(KeychainStatus::decode);
    }
    co_return result.secret.toStdString();
}

QCoro::Task<void> APIKeyStore::save(std::string key, SummaryProvider provider) {
    const std::int32_t status =
        co_await keychain_->write(service(), account(provider), QByteArray::fromStdString(key));
    if (status != KeychainStatus::success) {
        throw KeychainFailure(status);
    }
}

QCoro::Task<void> APIKeyStore::remove(SummaryProvider provider) {
    const std::int32_t status = co_await keychain_->remove(service(), account(provider));
    // Removing a key that is not there counts as done, so a second removal succeeds as well.
    if (status != KeychainStatus::success && status != KeychainStatus::itemNotFound) {
        throw KeychainFailure(status);
    }
}

// Only a `KeychainFailure` becomes an unreadable state; other exceptions pass on to the caller.
// `store` is held by reference across the wait and must outlive it.
QCoro::Task<APIKeyReading> readAPIKey(APIKeyStore& store, SummaryProvider provider) {
    std::optional<KeychainFailure> failure;
    try {
        std::optional<std::string> key = co_await store.read(provider);
        if (key) {
            co_return APIKeyReading{APIKeyState::present, std::move(key), std::nullopt};
        }
        co_return APIKeyReading{};
    } catch (const KeychainFailure& caught) {
        failure = caught;
    }
    co_return APIKeyReading{APIKeyState::unreadable, std::nullopt, failure};
}

} // namespace wordlark
