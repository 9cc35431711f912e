/*
 * Checks how a set-aside history file carries its time in its own name and when that time makes it
 * expire. name() writes whole seconds since 1970, time() reads the number back or gives nullopt
 * when the name does not fit, and expired() weighs it against a given now. Nothing here touches
 * the disk or reads the real clock, so fixed instants settle each case.
 */
#include "history/history_set_aside.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

system_clock::time_point at(std::int64_t secondsSince1970) {
    return system_clock::time_point{seconds{secondsSince1970}};
}

TEST(HistorySetAside, NameUsesWholeSecondsTruncatedTowardZero) {
    EXPECT_EQ(HistorySetAside::name(at(1700000000)), "history-unreadable-1700000000.json");
    EXPECT_EQ(HistorySetAside::name(at(1700000000) + 999ms), "history-unreadable-1700000000.json");
    // Here -1.5 seconds truncates to -1, where rounding down would give -2. The double dash that
    // results is a name time() refuses, so this one cannot be read back.
    EXPECT_EQ(HistorySetAside::name(at(-1) - 500ms), "history-unreadable--1.json");
}

TEST(HistorySetAside, ReadsTheTimeInAName) {
    struct Case {
        std::string_view name;
        std::optional<system_clock::time_point> expected;
    };
    const Case cases[] = {
        {"history-unreadable-1700000000.json", at(1700000000)},
        // The dot ends the run of digits, so a fraction is ignored.
        {"history-unreadable-1700000000.5.json", at(1700000000)},
        {"history-unreadable-0.json", at(0)},
        {"history-unreadable-00042-copy.json", at(42)},
        {"history-unreadable-1700000000", at(1700000000)},
        {"history-unreadable-.json", std::nullopt},
        {"history-unreadable-abc1700000000.json", std::nullopt},
        {"history-unreadable--1.json", std::nullopt},
        {"history-unreadable-", std::nullopt},
        {"history-unreadable- 1700000000.json", std::nullopt},
        {"history.json", std::nullopt},
        {"vocabulary-unreadable-1700000000.json", std::nullopt},
        {"old-history-unreadable-1700000000.json", std::nullopt},
        // More seconds than the clock can hold, and more than 64 bits.
        {"history-unreadable-9300000000.json", std::nullopt},
        {"history-unreadable-99999999999999999999999.json", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistorySetAside::time(c.name), c.expected) << c.name;
    }
}

TEST(HistorySetAside, NameAndTimeRoundTrip) {
    for (const std::int64_t seconds : {0LL, 1LL, 1700000000LL, 4102444800LL}) {
        // The name drops the 300 ms, so what comes back is the whole second and not the instant
        // that went in.
        EXPECT_EQ(HistorySetAside::time(HistorySetAside::name(at(seconds) + 300ms)), at(seconds));
    }
}

TEST(HistorySetAside, ExpiresAfterSevenDays) {
    const std::string_view name = "history-unreadable-1700000000.json";
    // The limit is inclusive: an age of 7 * 86400 = 604800 seconds has expired, while 604799 below
    // has not.
    EXPECT_TRUE(HistorySetAside::expired(name, at(1700000000 + 604800)));
    EXPECT_TRUE(HistorySetAside::expired(name, at(1700000000 + 30 * 86400)));
    EXPECT_FALSE(HistorySetAside::expired(name, at(1700000000 + 604799)));
    // A name dated a day after now has a negative age and is kept.
    EXPECT_FALSE(HistorySetAside::expired(name, at(1700000000 - 86400)));
    // Without a readable time there is no age to compare, so the name does not expire however late
    // now is.
    EXPECT_FALSE(HistorySetAside::expired("history-unreadable-.json", at(1700000000 + 30 * 86400)));
    EXPECT_FALSE(HistorySetAside::expired("history.json", at(1700000000 + 30 * 86400)));
    EXPECT_FALSE(HistorySetAside::expired("history-unreadable-99999999999999999999999.json", at(1700000000)));
}

} // namespace
} // namespace wordlark
