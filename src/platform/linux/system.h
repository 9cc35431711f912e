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
#include "platform/platform.h"
#include "platform/running_copies.h"
#include "platform/screens.h"
#include "platform/settings_store.h"
#include "platform/software_update.h"
#include "platform/system_settings.h"
#include "platform/workspace.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wordlark {

// The Linux implementations of the ports. Only the program itself (src/shell), the tests of these
// implementations and the benchmarks that measure them make them; everything else is handed ports.

// Allocations of a quarter megabyte and more are mapped from the system and given back when freed, instead
// of the C library's threshold that grows with the largest block freed: a released speech model then
// leaves no heap behind. Call it first thing in main().
void mapLargeAllocations();

// Gives the free pages of every heap back to the system.
void trimFreedMemory();

// The memory the kernel can give without swapping ("MemAvailable" of /proc/meminfo), none when unknown.
std::optional<std::uint64_t> availableMemory();

// The log of this system: the journal when the program runs under it, standard error otherwise.
std::unique_ptr<Log> makeSystemLog();

// Writing to a pipe whose reader is gone fails instead of ending the program: a launcher that hands its own
// output to the program and then ends (gio launch, a desktop's application grid) would otherwise end it at
// its first log line. Call it first thing in main().
void survivePipesWithoutReader();

// An XDG autostart entry, "$XDG_CONFIG_HOME/autostart/app.wordlark.Wordlark.desktop" (~/.config when the
// variable is unset or not absolute), whose Exec line is
//     env WORDLARK_LAUNCHED_AT_LOGIN=1 "<executable>"
// The variable marks a start at login without a command-line option the user could see. Creating this
// object reads the variable and removes it from the environment, so that no child process inherits it:
// create it once at start-up, before any child process starts. Enabled means the entry exists and is
// not switched off (Hidden=true or X-GNOME-Autostart-enabled=false); approval is never needed.
std::unique_ptr<LoginItem> makeSystemLoginItem(const QString& executable);

// The processes under /proc of this user that run an executable of the same file name as this one with the
// same HOME (a copy with another HOME keeps other data, as another user's would). Launch dates come from
// their start times.
std::unique_ptr<RunningCopies> makeSystemRunningCopies();

// The user's own settings file, under the user's configuration folder ("Wordlark/settings.json").
std::unique_ptr<SettingsStore> makeSystemSettingsStore(Log& log);

// The system's keychain: the Secret Service of the desktop session (gnome-keyring, KWallet) through
// QtKeychain. Secrets are stored as text; writing bytes that are not UTF-8 answers KeychainStatus::decode.
std::unique_ptr<Keychain> makeSystemKeychain();

// The system's capture devices, watched for changes from the thread that creates them (the main thread).
std::unique_ptr<AudioInputsPort> makeSystemAudioInputs();

std::unique_ptr<MicrophoneAccessPort> makeSystemMicrophoneAccess();

// Granted when a keyboard under `deviceFolder` (its event* devices) can be opened for reading, which takes
// membership of the "input" group or root. With WORDLARK_KEYBOARD_DEVICES set, the devices it lists are
// judged instead (the ones the key events then read): granted when one of them can be read. The system
// cannot be asked, so `request` only looks again.
std::unique_ptr<InputMonitoringAccess>
makeSystemInputMonitoringAccess(const QString& deviceFolder = QStringLiteral("/dev/input"));

// The Linux desktop gives fn no action of its own: the answer is always the integer 0.
std::unique_ptr<FnUsage> makeSystemFnUsage();

// In an X11 session: trusted when the X display of $DISPLAY offers the XTest extension (synthetic input
// needs no grant there), and keys are posted through XTest. In a Wayland session: keys are posted through a
// virtual keyboard made with uinput, trusted while it can be made (the "input" group, by the package's udev
// rule). There is nothing to prompt, and focused roles are not readable. Command is posted as Control;
// only V and Return can be posted.
std::unique_ptr<Accessibility> makeSystemAccessibility();

// Every keyboard of the system, including those plugged in later, with `hotkeyKey` (the "hotkeyKey"
// setting: an evdev key name such as "KEY_FN" or "KEY_RIGHTCTRL") reported as the fn key; an unknown name
// is logged and KEY_FN is used. With WORDLARK_KEYBOARD_DEVICES set (device paths separated by colons:
// evdev devices, or FIFOs and files of input_event records), exactly those devices instead.
std::unique_ptr<KeyEvents> makeSystemKeyEvents(const std::string& hotkeyKey, Log& log);

// The application's clipboard; needs the application object and lives on the main thread.
std::unique_ptr<Pasteboard> makeSystemPasteboard();

// In an X11 session the frontmost application is the window named by the root window's _NET_ACTIVE_WINDOW,
// with the process of its _NET_WM_PID and the identifier of its _GTK_APPLICATION_ID, else its WM_CLASS
// class. In a Wayland session it is what the desktop tells: on KDE Plasma, KWin through a script loaded at
// creation (failures are logged to `log`); elsewhere the compositor's foreign-toplevel list (its app id,
// without a process). Where neither answers (GNOME), no application is in front as far as the program knows.
std::unique_ptr<Workspace> makeSystemWorkspace(Log& log);

// The desktop's settings program at the closest page it has: sound input for the microphone and the
// keyboard page for the keyboard, in GNOME (gnome-control-center) and KDE Plasma (systemsettings).
// Input monitoring and accessibility have no settings page on Linux: their addresses call `showHelp`,
// which shows the program's own help page (without it they open nothing). Other addresses are never
// handed to anything.
std::unique_ptr<SystemSettings> makeSystemSettings(std::function<void(PermissionHelp)> showHelp = {});

// The XDG desktop entries of "$XDG_DATA_HOME/applications" (~/.local/share when unset) and of
// "<dir>/applications" for each dir of $XDG_DATA_DIRS (/usr/local/share:/usr/share when unset), in that
// order: the first entry with a given desktop-file id decides, so a user's copy hides or renames a system
// one. Entries marked Hidden, and those that are not applications, are left out. An icon given by name is
// looked up in the hicolor theme and the pixmaps of the same folders, only when asked for: that is most of
// the time a scan takes.
std::unique_ptr<Applications> makeSystemApplications();

// The application's screens (QGuiApplication) and the cursor's position. Linux screens have no notch.
std::unique_ptr<Screens> makeSystemScreens();

// Reads the update feed at the address `feed` (an RSS feed of releases, each item with a version and an
// enclosure address) when the user asks, compares the newest version it offers with `currentVersion` and
// hands each step to `present` (the program's dialog). Nothing is downloaded or run: the user is only given
// the address. An empty `feed` means this build has none; only https feeds are read (plain http only from
// this machine). Starting checks nothing by itself. A check that has not ended after `timeLimit`, however
// its bytes trickle in, is a failed one.
std::unique_ptr<SoftwareUpdate>
makeSystemSoftwareUpdate(std::string feed, std::string currentVersion, SoftwareUpdate::Present present,
                         std::chrono::milliseconds timeLimit = std::chrono::seconds(30));

// The ports of this system. Needs the application object; made once, before any child process starts (the
// login item takes its variable out of the environment then).
Platform makeSystemPlatform(const PlatformHooks& hooks);

} // namespace wordlark
