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

} // namespace wordlark
