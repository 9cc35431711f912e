#include "platform/linux/evdev_key_events.h"
#include "support/input_event_fifo.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using fakes::InputEventFifo;
using Type = KeyEventType;

class EvdevKeyEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(reader.start([this](const KeyEvent& event) { events.push_back(event); }));
    }

    QTemporaryDir folder;
    InputEventFifo fifo{folder.filePath("keyboard")};
    EvdevKeyEvents reader{{fifo.path()}};
    std::vector<KeyEvent> events;
};

TEST_F(EvdevKeyEventsTest, TranslatesKeysToMacEvents) {
    struct Case {
        unsigned short code;
        int value;
        std::vector<KeyEvent> expected;
    };
    const Case cases[] = {
        {KEY_A, 1, {{Type::keyDown, 0, false}}},
        {KEY_A, 0, {}},
        {KEY_A, 2, {}},
        {KEY_ENTER, 1, {{Type::keyDown, 36, false}}},
        {KEY_SPACE, 1, {{Type::keyDown, 49, false}}},
        {KEY_LEFTSHIFT, 1, {{Type::flagsChanged, 56, false}}},
        {KEY_LEFTSHIFT, 0, {{Type::flagsChanged, 56, false}}},
        {KEY_LEFTSHIFT, 2, {}},
        {KEY_RIGHTSHIFT, 1, {{Type::flagsChanged, 60, false}}},
        {KEY_LEFTCTRL, 1, {{Type::flagsChanged, 59, false}}},
        {KEY_RIGHTCTRL, 1, {{Type::flagsChanged, 62, false}}},
        {KEY_LEFTALT, 1, {{Type::flagsChanged, 58, false}}},
        {KEY_RIGHTALT, 1, {{Type::flagsChanged, 61, false}}},
        {KEY_LEFTMETA, 1, {{Type::flagsChanged, 55, false}}},
        {KEY_RIGHTMETA, 1, {{Type::flagsChanged, 54, false}}},
        {KEY_CAPSLOCK, 1, {{Type::flagsChanged, 57, false}}},
        // Mouse buttons share the key event type but are not keys.
        {BTN_LEFT, 1, {}},
        {BTN_RIGHT, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        events.clear();
        fifo.key(c.code, c.value);
        ASSERT_TRUE(fifo.waitUntilRead());
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(EvdevKeyEventsTest, FnIsAModifierFlagHeldAcrossOtherKeys) {
    fifo.key(KEY_FN, 1);
    fifo.key(KEY_FN, 2);
    fifo.key(KEY_LEFT, 1);
    fifo.key(KEY_LEFTSHIFT, 1);
    fifo.key(KEY_FN, 0);
    fifo.key(KEY_A, 1);
    ASSERT_TRUE(fifo.waitUntilRead());
    const std::vector<KeyEvent> expected = {
        {Type::flagsChanged, 63, true},  {Type::keyDown, 123, true}, {Type::flagsChanged, 56, true},
        {Type::flagsChanged, 63, false}, {Type::keyDown, 0, false},
    };
    EXPECT_EQ(events, expected);
}

TEST_F(EvdevKeyEventsTest, KeyWithoutMacCodeIsStillAnotherKey) {
    fifo.key(KEY_PROG1, 1);
    ASSERT_TRUE(fifo.waitUntilRead());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::keyDown);
    EXPECT_NE(events[0].keyCode, 63);
    EXPECT_NE(events[0].keyCode, 179);
}

TEST_F(EvdevKeyEventsTest, DroppedEventsAreReportedAndTheRestOfTheirFrameSkipped) {
    fifo.write({InputEventFifo::record(EV_SYN, SYN_DROPPED, 0), InputEventFifo::record(EV_KEY, KEY_B, 1),
                InputEventFifo::record(EV_SYN, SYN_REPORT, 0), InputEventFifo::record(EV_KEY, KEY_C, 1),
                InputEventFifo::record(EV_SYN, SYN_REPORT, 0)});
    ASSERT_TRUE(fifo.waitUntilRead());
    const std::vector<KeyEvent> expected = {{Type::eventsLost, 0, false}, {Type::keyDown, 8, false}};
    EXPECT_EQ(events, expected);
}

TEST_F(EvdevKeyEventsTest, RecordSplitAcrossReadsIsJoined) {
    const input_event record = InputEventFifo::record(EV_KEY, KEY_S, 1);
    const auto* bytes = reinterpret_cast<const char*>(&record);
    fifo.writeBytes(bytes, 5);
    ASSERT_TRUE(fifo.waitUntilRead());
    EXPECT_TRUE(events.empty());
    fifo.writeBytes(bytes + 5, sizeof(record) - 5);
    ASSERT_TRUE(fifo.waitUntilRead());
    const std::vector<KeyEvent> expected = {{Type::keyDown, 1, false}};
    EXPECT_EQ(events, expected);
}

TEST_F(EvdevKeyEventsTest, StopEndsReadingAndCalling) {
    reader.stop();
    EXPECT_TRUE(reader.openDevices().empty());
    fifo.key(KEY_A, 1);
    QTest::qWait(50);
    EXPECT_TRUE(events.empty());
}

TEST(EvdevKeyEventsStartTest, NothingReadableGivesFalseAndKeepsNothing) {
    QTemporaryDir folder;
    EvdevKeyEvents reader{{folder.filePath("missing").toStdString(), folder.path().toStdString()}};
    EXPECT_FALSE(reader.start([](const KeyEvent&) {}));
    EXPECT_TRUE(reader.openDevices().empty());
}

} // namespace
} // namespace wordlark
