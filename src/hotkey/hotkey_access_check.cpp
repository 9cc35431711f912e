/*
 * Turns the permission port's answers into a HotkeyAccess, asking only when the first look finds
 * nothing granted.
 */
#include "hotkey/hotkey_access_check.h"

namespace wordlark::HotkeyAccessCheck {

HotkeyAccess request(InputMonitoringAccess& access) {
    return access.isGranted() || access.request() ? HotkeyAccess::granted : HotkeyAccess::denied;
}

} // namespace wordlark::HotkeyAccessCheck
