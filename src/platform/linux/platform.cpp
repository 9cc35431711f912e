/*
 * Builds the Linux platform by calling one factory per service and returns them as a single value.
 * The order of the calls matters where one service is built from another.
 */
#include "platform/linux/system.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace wordlark {

std::unique_ptr<SettingsStore> makeSystemSettingsStore(Log& log) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return makeSettingsStore(folder + QStringLiteral("/Wordlark/settings.json"), log);
}

Platform makeSystemPlatform(const PlatformHooks& hooks) {
    Platform platform;
    // The log comes first because the settings, key events and workspace are handed a reference to
    // it.
    platform.log = makeSystemLog();
    // Qt knows the executable's path only once the application object exists, so that object must
    // be created before this function runs.
    platform.loginItem = makeSystemLoginItem(QCoreApplication::applicationFilePath());
    platform.runningCopies = makeSystemRunningCopies();
    platform.settings = makeSystemSettingsStore(*platform.log);
    platform.keychain = makeSystemKeychain();
    platform.microphone = makeSystemMicrophoneAccess();
    platform.audioInputs = makeSystemAudioInputs();
    platform.inputMonitoring = makeSystemInputMonitoringAccess();
    platform.fnUsage = makeSystemFnUsage();
    platform.accessibility = makeSystemAccessibility();
    // The hook looks up the hotkey in the settings, so the settings store must already be in
    // place.
    platform.keyEvents = makeSystemKeyEvents(hooks.hotkeyKey(*platform.settings), *platform.log);
    platform.pasteboard = makeSystemPasteboard();
    platform.workspace = makeSystemWorkspace(*platform.log);
    platform.systemSettings = makeSystemSettings(hooks.showHelp);
    platform.applications = makeSystemApplications();
    platform.screens = makeSystemScreens();
    return platform;
}

} // namespace wordlark
