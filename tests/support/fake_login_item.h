/*
 * Plays the system's launch-at-login registration in memory. Both changes count themselves first
 * and then go through one private step, which either throws or moves the current status, so a test
 * can tell an attempt from a success.
 */
#pragma once

#include "platform/login_item.h"

#include <optional>
#include <string>

namespace wordlark::fakes {

// A login item whose status after each change is chosen by the test; `failure` makes changes throw.
class FakeLoginItem final : public LoginItem {
public:
    LoginItemStatus status() const override { return current; }
    void registerItem() override {
        ++registrations;
        change(statusAfterRegistering);
    }
    void unregisterItem() override {
        ++unregistrations;
        change(LoginItemStatus::notRegistered);
    }
    bool launchedAsLoginItem() const override { return launchedAtLogin; }

    LoginItemStatus current = LoginItemStatus::notRegistered;
    LoginItemStatus statusAfterRegistering = LoginItemStatus::enabled;
    std::optional<std::string> failure;
    bool launchedAtLogin = false;
    int registrations = 0;
    int unregistrations = 0;

private:
    void change(LoginItemStatus next) {
        if (failure) {
            throw LoginItemFailure(*failure);
        }
        // Reached only when no failure is set, so a refused change leaves the earlier status in
        // place.
        current = next;
    }
};

} // namespace wordlark::fakes
