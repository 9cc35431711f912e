#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wordlark {

// A value as the settings store holds it, typed: a Boolean, a text or a list of texts. Absent (nullopt) when
// the key was never stored. No defaults are registered, so each reader below applies its own.
using StoredSetting = std::optional<std::variant<bool, std::string, std::vector<std::string>>>;

namespace DeliverySettings {

// "terminalPaste": on unless a Boolean false is stored.
bool terminalPaste(const StoredSetting& stored);
// "autoPaste": on only when a Boolean true is stored.
bool autoPaste(const StoredSetting& stored);
// "submitApps": the stored list, even when empty; the default applications when no list is stored.
std::vector<std::string> submitApps(const StoredSetting& stored);

} // namespace DeliverySettings

} // namespace wordlark
