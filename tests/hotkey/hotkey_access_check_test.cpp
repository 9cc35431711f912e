/*
 * Checks that HotkeyAccessCheck::request() asks for the permission once when it is missing, and
 * not when it is already granted.
 */
#include "hotkey/hotkey_access_check.h"
#include "support/fake_permissions.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

TEST(HotkeyAccessCheckTest, RequestsOnlyWhenThePermissionIsMissing) {
    struct Case {
        bool granted;
        HotkeyAccess access;
        int requests;
    };
    for (const Case& c : {Case{true, HotkeyAccess::granted, 0}, Case{false, HotkeyAccess::denied, 1}}) {
        SCOPED_TRACE(c.granted);
        fakes::FakeInputMonitoringAccess access;
        access.granted = c.granted;
        // Asking does not change the answer: the fake stays ungranted, so the result is denied.
        EXPECT_EQ(HotkeyAccessCheck::request(access), c.access);
        EXPECT_EQ(access.requests, c.requests);
    }
}

} // namespace
} // namespace wordlark
