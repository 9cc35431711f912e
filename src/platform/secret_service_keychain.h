#pragma once

#include "platform/keychain.h"

#include <memory>

namespace wordlark {

// The system's keychain: the Secret Service of the desktop session (gnome-keyring, KWallet) through
// QtKeychain. Secrets are stored as text; writing bytes that are not UTF-8 answers KeychainStatus::decode.
std::unique_ptr<Keychain> makeSystemKeychain();

} // namespace wordlark
