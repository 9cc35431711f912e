#pragma once

#include "hotkey/hotkey_gesture.h"
#include "platform/input_monitoring_access.h"

namespace wordlark::HotkeyAccessCheck {

// The preflight is the port's own isGranted(). This asks the user only when the permission is missing and the
// system can ask; on Linux it only looks again.
HotkeyAccess request(InputMonitoringAccess& access);

} // namespace wordlark::HotkeyAccessCheck
