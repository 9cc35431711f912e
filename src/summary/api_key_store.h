#pragma once

#include "platform/keychain.h"
#include "summary/summary_types.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>

namespace wordlark {

// A keychain call that failed; the text names only the status, never the key.
class KeychainFailure : public std::exception {
public:
    explicit KeychainFailure(std::int32_t status);
    std::int32_t status() const { return status_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::int32_t status_;
    std::string text_;
};

// The API keys of the credit route: one keychain item per provider under this program's identifier. The
// store writes exactly the text it is given and does not log.
class APIKeyStore {
public:
    // A read answers in milliseconds; one that waits on a locked keyring's unlock prompt must not hold the
    // dictation, which ignores fn meanwhile.
    static constexpr std::chrono::milliseconds defaultReadLimit{3'000};

    explicit APIKeyStore(Keychain& keychain, std::chrono::milliseconds readLimit = defaultReadLimit)
        : keychain_(&keychain), readLimit_(readLimit) {}

    // None when no key is stored; throws KeychainFailure otherwise, also for a secret that is not UTF-8 and
    // with KeychainStatus::timedOut when the keychain gave no answer within the read limit.
    QCoro::Task<std::optional<std::string>> read(SummaryProvider provider);
    // Creates or replaces the provider's key; throws KeychainFailure.
    QCoro::Task<void> save(std::string key, SummaryProvider provider);
    // Removing a key that is not there succeeds; throws KeychainFailure for other failures.
    QCoro::Task<void> remove(SummaryProvider provider);

    static QString account(SummaryProvider provider);

private:
    Keychain* keychain_;
    std::chrono::milliseconds readLimit_;
};

// A read as the plan sees it: the key when `present`, the failure when `unreadable` (for the caller's log
// line).
struct APIKeyReading {
    APIKeyState state = APIKeyState::missing;
    std::optional<std::string> key;
    std::optional<KeychainFailure> failure;
};
QCoro::Task<APIKeyReading> readAPIKey(APIKeyStore& store, SummaryProvider provider);

} // namespace wordlark
