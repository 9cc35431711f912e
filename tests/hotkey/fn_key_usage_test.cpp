/*
 * Decides from the stored usage setting whether fn is free for dictation, which holds for the
 * integer 0 alone.
 */
#include "hotkey/fn_key_usage.h"
#include "platform/linux/system.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

TEST(FnKeyUsage, OnlyTheIntegerZeroLeavesFnFree) {
    // A missing value and the text "0" both count as not free, so neither a default nor a
    // conversion to a number may slip in. The label names the failing row, since the variant is
    // awkward to print.
    const struct {
        const char* label;
        FnUsageValue stored;
        bool free;
    } cases[] = {
        {"missing", std::monostate{}, false}, {"0", std::int64_t{0}, true},
        {"1", std::int64_t{1}, false},        {"2", std::int64_t{2}, false},
        {"3", std::int64_t{3}, false},        {"-1", std::int64_t{-1}, false},
        {"text 0", std::string("0"), false},  {"empty text", std::string(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fnKeyIsFree(c.stored), c.free) << c.label;
    }
}

// The Linux desktop gives fn no action of its own.
TEST(FnKeyUsage, TheDesktopLeavesFnFree) {
    EXPECT_TRUE(fnKeyIsFree(makeSystemFnUsage()->fnUsageType()));
}

} // namespace
} // namespace wordlark
