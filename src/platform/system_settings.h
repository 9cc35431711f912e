#pragma once

#include "platform/permission_help.h"

#include <QUrl>
#include <functional>
#include <memory>
#include <string_view>

namespace wordlark {

// The addresses of the system settings' places that the program sends the user to.
namespace SystemSettingsAddress {
inline constexpr std::string_view inputMonitoring =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_ListenEvent";
inline constexpr std::string_view microphone =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Microphone";
inline constexpr std::string_view accessibility =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";
inline constexpr std::string_view keyboard =
    "x-apple.systempreferences:com.apple.Keyboard-Settings.extension";
} // namespace SystemSettingsAddress

// Opens the system settings at one of the addresses above.
class SystemSettings {
public:
    virtual ~SystemSettings() = default;
    // False when the desktop has no place for the address or it could not be opened.
    virtual bool open(const QUrl& address) = 0;
};

} // namespace wordlark
