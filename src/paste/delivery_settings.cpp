/*
 * Each reader looks for the one type it expects and treats an absent value and a value of another
 * type alike, by falling back to its own default.
 */
#include "paste/delivery_settings.h"

#include "paste/submit_rule.h"

namespace wordlark::DeliverySettings {

bool terminalPaste(const StoredSetting& stored) {
    const bool* value = stored ? std::get_if<bool>(&*stored) : nullptr;
    // A stored text "false" is not a Boolean, so it leaves this on.
    return value == nullptr || *value;
}

bool autoPaste(const StoredSetting& stored) {
    const bool* value = stored ? std::get_if<bool>(&*stored) : nullptr;
    return value != nullptr && *value;
}

std::vector<std::string> submitApps(const StoredSetting& stored) {
    if (const auto* apps = stored ? std::get_if<std::vector<std::string>>(&*stored) : nullptr) {
        return *apps;
    }
    return {SubmitRule::defaultApps.begin(), SubmitRule::defaultApps.end()};
}

} // namespace wordlark::DeliverySettings
