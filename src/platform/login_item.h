#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

namespace wordlark {

enum class LoginItemStatus { notRegistered, enabled, requiresApproval, notFound };

// A registration or unregistration that did not happen; `what()` describes why.
class LoginItemFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Starting the program by itself when the user logs in.
class LoginItem {
public:
    virtual ~LoginItem() = default;
    virtual LoginItemStatus status() const = 0;
    // Both throw LoginItemFailure.
    virtual void registerItem() = 0;
    virtual void unregisterItem() = 0;
    // This run was started by the login item.
    virtual bool launchedAsLoginItem() const = 0;
};

// The environment variable the autostart entry sets for the program it starts.
inline constexpr char launchedAtLoginVariable[] = "WORDLARK_LAUNCHED_AT_LOGIN";

// An XDG autostart entry, "$XDG_CONFIG_HOME/autostart/app.wordlark.Wordlark.desktop" (~/.config when the
// variable is unset or not absolute), whose Exec line is
//     env WORDLARK_LAUNCHED_AT_LOGIN=1 "<executable>"
// The variable marks a start at login without a command-line option the user could see. Creating this
// object reads the variable and removes it from the environment, so that no child process inherits it:
// create it once at start-up, before any child process starts. Enabled means the entry exists and is
// not switched off (Hidden=true or X-GNOME-Autostart-enabled=false); approval is never needed.
std::unique_ptr<LoginItem> makeSystemLoginItem(const QString& executable);

} // namespace wordlark
