#pragma once

#include "platform/keychain.h"

#include <QByteArray>
#include <QPromise>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorofuture.h>
#include <utility>

namespace wordlark::fakes {

// An in-memory keychain. Each operation can be made to fail with a given status; a secret stored with
// `items` directly may be any bytes, including ones that are not UTF-8.
class FakeKeychain final : public Keychain {
public:
    using Item = std::pair<QString, QString>; // service, account

    FakeKeychain() { gate_->start(); }

    QCoro::Task<KeychainRead> read(QString service, QString account) override {
        ++reads;
        if (holdReads) {
            ++heldReads;
            const std::shared_ptr<QPromise<void>> gate = gate_;
            co_await gate->future();
            --heldReads;
        }
        if (readFailure) {
            co_return KeychainRead{*readFailure, {}};
        }
        const auto found = items.find({service, account});
        if (found == items.end()) {
            co_return KeychainRead{KeychainStatus::itemNotFound, {}};
        }
        co_return KeychainRead{KeychainStatus::success, found->second};
    }

    QCoro::Task<std::int32_t> write(QString service, QString account, QByteArray secret) override {
        ++writes;
        if (writeFailure) {
            co_return *writeFailure;
        }
        items[{service, account}] = secret;
        co_return KeychainStatus::success;
    }

    QCoro::Task<std::int32_t> remove(QString service, QString account) override {
        ++removes;
        if (removeFailure) {
            co_return *removeFailure;
        }
        co_return items.erase({service, account}) == 1 ? KeychainStatus::success
                                                       : KeychainStatus::itemNotFound;
    }

    // Lets the reads waiting since `holdReads` was set answer.
    void answerHeldReads() {
        const std::shared_ptr<QPromise<void>> gate = std::exchange(gate_, std::make_shared<QPromise<void>>());
        gate_->start();
        gate->finish();
    }

    std::map<Item, QByteArray> items;
    // Reads wait, as on a locked keyring's unlock prompt, until `answerHeldReads()`.
    bool holdReads = false;
    int heldReads = 0;
    std::optional<std::int32_t> readFailure;
    std::optional<std::int32_t> writeFailure;
    std::optional<std::int32_t> removeFailure;
    int reads = 0;
    int writes = 0;
    int removes = 0;

private:
    std::shared_ptr<QPromise<void>> gate_ = std::make_shared<QPromise<void>>();
};

} // namespace wordlark::fakes
