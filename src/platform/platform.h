#pragma once

#include "platform/accessibility.h"
#include "platform/applications.h"
#include "platform/audio_inputs.h"
#include "platform/fn_usage.h"
#include "platform/input_monitoring_access.h"
#include "platform/key_events.h"
#include "platform/keychain.h"
#include "platform/log.h"
#include "platform/login_item.h"
#include "platform/pasteboard.h"
#include "platform/permission_help.h"
#include "platform/running_copies.h"
#include "platform/screens.h"
#include "platform/settings_store.h"
#include "platform/system_settings.h"
#include "platform/workspace.h"

#include <functional>
#include <memory>
#include <string>

namespace wordlark {

// Every service of the operating system that the program uses, one port each, owned together for the life
// of the program. Tests fill it with fakes.
struct Platform {
    std::unique_ptr<Log> log;
    std::unique_ptr<LoginItem> loginItem;
    std::unique_ptr<RunningCopies> runningCopies;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Keychain> keychain;
    std::unique_ptr<MicrophoneAccessPort> microphone;
    std::unique_ptr<AudioInputsPort> audioInputs;
    std::unique_ptr<InputMonitoringAccess> inputMonitoring;
    std::unique_ptr<FnUsage> fnUsage;
    std::unique_ptr<Accessibility> accessibility;
    std::unique_ptr<KeyEvents> keyEvents;
    std::unique_ptr<Pasteboard> pasteboard;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<SystemSettings> systemSettings;
    std::unique_ptr<Applications> applications;
    std::unique_ptr<Screens> screens;
};

// What some ports need from the program itself.
struct PlatformHooks {
    // The evdev name of the key that plays fn, as the user's settings choose it.
    std::function<std::string(SettingsStore&)> hotkeyKey;
    // Shows the program's own page for a permission that has no settings page on this system.
    std::function<void(PermissionHelp)> showHelp;
};

} // namespace wordlark
