/*
 * Stands in for the system's input permissions, key posting and Fn key setting with plain public
 * fields. A test sets the answers, the code under test asks through the platform interfaces, and
 * counters or recorded keys show what it asked for. Requesting or prompting never changes an
 * answer by itself.
 */
#pragma once

#include "platform/accessibility.h"
#include "platform/fn_usage.h"
#include "platform/input_monitoring_access.h"

#include <vector>

namespace wordlark::fakes {

class FakeInputMonitoringAccess final : public InputMonitoringAccess {
public:
    bool isGranted() const override { return granted; }
    bool request() override {
        ++requests;
        return granted;
    }

    bool granted = false;
    int requests = 0;
};

class FakeAccessibility final : public Accessibility {
public:
    bool isTrusted() const override { return trusted; }
    void prompt() override { ++prompts; }
    std::optional<std::string> focusedRole() const override {
        ++roleReads;
        return role;
    }
    bool postKey(std::uint16_t key, std::uint64_t flags) override {
        posted.push_back({key, flags});
        // An empty `failingKey` equals no key, so posting succeeds by default; with it set to 36,
        // posting 36 returns false and 35 returns true.
        return failingKey != key;
    }

    struct Posted {
        std::uint16_t key;
        std::uint64_t flags;
        bool operator==(const Posted&) const = default;
    };

    bool trusted = false;
    int prompts = 0;
    std::optional<std::string> role;
    mutable int roleReads = 0;
    // Every key posted, also those whose posting failed.
    std::vector<Posted> posted;
    // Posting this key fails.
    std::optional<std::uint16_t> failingKey;
};

class FakeFnUsage final : public FnUsage {
public:
    FnUsageValue fnUsageType() const override { return stored; }

    FnUsageValue stored = std::int64_t{0};
};

} // namespace wordlark::fakes
