/*
 * Feeds Linux input records through a fifo to the key reader and checks the events that come out
 * with Mac key codes. Each test writes records, waits until they are read and then compares what
 * the callback collected. The reader keeps state between records: whether fn is held, whether it
 * is skipping a damaged frame, and the bytes of an incomplete record. Later tests choose another
 * key as fn and set the devices through the environment.
 */
#include "platform/linux/evdev_key_events.h"
#include "platform/linux/system.h"
#include "support/fake_log.h"
#include "support/input_event_fifo.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using fakes::InputEventFifo;
using Type = KeyEventType;

// The order of the members matters: the fifo needs the folder, and the reader needs the fifo's
// path. Reading starts in SetUp, so whatever a test writes reaches events.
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

// In an input record the value 1 is a press, 0 a release and 2 an automatic repeat. Ordinary keys
// report only the press. Modifiers report press and release with the same flagsChanged event, so
// the event itself does not say which of the two it was.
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
        // The reader lives on through all cases, so the events of the case before must go. Nothing
        // here holds fn, so the flag stays false throughout.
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
    // Six records give five events, because the repeat of fn is dropped. Left arrow and shift
    // carry the flag as they come while fn is down. The release of fn already carries false, and
    // so does the A after it.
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

// After SYN_DROPPED the records up to the next SYN_REPORT cannot be relied on, so B is skipped.
// One eventsLost event takes its place, which lets the listener drop what it believed about held
// keys. C comes in the next frame and is reported normally with code 8.
TEST_F(EvdevKeyEventsTest, DroppedEventsAreReportedAndTheRestOfTheirFrameSkipped) {
    fifo.write({InputEventFifo::record(EV_SYN, SYN_DROPPED, 0), InputEventFifo::record(EV_KEY, KEY_B, 1),
                InputEventFifo::record(EV_SYN, SYN_REPORT, 0), InputEventFifo::record(EV_KEY, KEY_C, 1),
                InputEventFifo::record(EV_SYN, SYN_REPORT, 0)});
    ASSERT_TRUE(fifo.waitUntilRead());
    const std::vector<KeyEvent> expected = {{Type::eventsLost, 0, false}, {Type::keyDown, 8, false}};
    EXPECT_EQ(events, expected);
}

// A read may end in the middle of a record. The first 5 bytes give no event but must be kept, or
// the rest would be read as the start of a record and everything after it would be shifted.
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
    // Nobody reads the fifo any more, so this gives the event loop a fixed time in which a wrong
    // call could still arrive.
    QTest::qWait(50);
    EXPECT_TRUE(events.empty());
}

TEST(EvdevKeyEventsStartTest, NothingReadableGivesFalseAndKeepsNothing) {
    QTemporaryDir folder;
    // One path does not exist and the other is a folder, so neither can serve as a keyboard.
    // Starting fails only because no device at all is left.
    EvdevKeyEvents reader{{folder.filePath("missing").toStdString(), folder.path().toStdString()}};
    EXPECT_FALSE(reader.start([](const KeyEvent&) {}));
    EXPECT_TRUE(reader.openDevices().empty());
}

// A keyboard without an fn key event: another key plays fn, and the real fn key is an ordinary key.
TEST(EvdevKeyEventsChosenKeyTest, TheChosenKeyIsReportedAsFn) {
    QTemporaryDir folder;
    InputEventFifo fifo{folder.filePath("keyboard")};
    // The second argument is the Linux code of the key that plays fn. Right control then no longer
    // gives its own code 62.
    EvdevKeyEvents reader{{fifo.path()}, KEY_RIGHTCTRL};
    std::vector<KeyEvent> events;
    ASSERT_TRUE(reader.start([&](const KeyEvent& event) { events.push_back(event); }));
    fifo.key(KEY_RIGHTCTRL, 1);
    fifo.key(KEY_RIGHTCTRL, 2);
    fifo.key(KEY_A, 1);
    fifo.key(KEY_RIGHTCTRL, 0);
    fifo.key(KEY_LEFTCTRL, 1);
    fifo.key(KEY_FN, 1);
    fifo.key(KEY_FN, 0);
    ASSERT_TRUE(fifo.waitUntilRead());
    // Seven records give five events. The repeat of the chosen key and the release of the real fn
    // key are silent, the latter because it now counts as an ordinary key.
    ASSERT_EQ(events.size(), 5u);
    const std::vector<KeyEvent> chosen = {
        {Type::flagsChanged, 63, true},
        {Type::keyDown, 0, true},
        {Type::flagsChanged, 63, false},
        {Type::flagsChanged, 59, false},
    };
    EXPECT_EQ(std::vector<KeyEvent>(events.begin(), events.begin() + 4), chosen);
    EXPECT_EQ(events[4].type, Type::keyDown);
    EXPECT_NE(events[4].keyCode, 63);
    EXPECT_FALSE(events[4].fn);
}

TEST(EvdevKeyCode, KnowsKeyboardKeyNamesOnly) {
    // The match is exact, with case and trailing blanks counting. Names that exist but belong to
    // buttons or axes give nothing, since choosing one would leave the hotkey without a key to
    // press.
    const struct {
        const char* name;
        std::optional<unsigned> expected;
    } cases[] = {
        {"KEY_FN", KEY_FN},
        {"KEY_RIGHTCTRL", KEY_RIGHTCTRL},
        {"KEY_F13", KEY_F13},
        {"KEY_CAPSLOCK", KEY_CAPSLOCK},
        {"key_fn", std::nullopt},
        {"FN", std::nullopt},
        {"", std::nullopt},
        {"KEY_FN ", std::nullopt},
        // Buttons of mice and pads share the key events but no keyboard has them.
        {"BTN_LEFT", std::nullopt},
        {"BTN_SOUTH", std::nullopt},
        {"REL_X", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(evdevKeyCode(c.name), c.expected) << c.name;
    }
}

// Sets WORDLARK_KEYBOARD_DEVICES for one test and puts the old value back.
class KeyboardDevicesVariableTest : public ::testing::Test {
protected:
    KeyboardDevicesVariableTest() : previous_(qgetenv(name)) {}
    ~KeyboardDevicesVariableTest() override {
        // Null means that the variable was not set before, so it is removed and not left empty.
        previous_.isNull() ? qunsetenv(name) : qputenv(name, previous_);
    }

    static constexpr const char* name = "WORDLARK_KEYBOARD_DEVICES";

private:
    QByteArray previous_;
};

TEST_F(KeyboardDevicesVariableTest, ListsThePathsBetweenColons) {
    // Empty pieces are skipped. If none is left, the result is the same as for an unset variable
    // and not an empty list, so a caller has one case to handle.
    const struct {
        const char* value;
        std::optional<std::vector<std::string>> expected;
    } cases[] = {
        {"/tmp/a", std::vector<std::string>{"/tmp/a"}},
        {"/tmp/a:/dev/input/event3", std::vector<std::string>{"/tmp/a", "/dev/input/event3"}},
        {":/tmp/a::/tmp/b:", std::vector<std::string>{"/tmp/a", "/tmp/b"}},
        {"", std::nullopt},
        {":::", std::nullopt},
    };
    for (const auto& c : cases) {
        qputenv(name, c.value);
        EXPECT_EQ(keyboardDevicesFromEnvironment(), c.expected) << c.value;
    }
    qunsetenv(name);
    EXPECT_EQ(keyboardDevicesFromEnvironment(), std::nullopt);
}

TEST_F(KeyboardDevicesVariableTest, TheSystemKeyEventsReadTheListedDevicesWithTheChosenKey) {
    QTemporaryDir folder;
    InputEventFifo fifo{folder.filePath("keyboard")};
    // The variable is set before the key events are made and started. The leading colon adds an
    // empty piece, which must not turn into a device.
    qputenv(name, QByteArray(":") + QByteArray::fromStdString(fifo.path()));
    fakes::FakeLog log;
    const auto keys = makeSystemKeyEvents("KEY_F13", log);
    std::vector<KeyEvent> events;
    ASSERT_TRUE(keys->start([&](const KeyEvent& event) { events.push_back(event); }));
    fifo.key(KEY_F13, 1);
    ASSERT_TRUE(fifo.waitUntilRead());
    EXPECT_EQ(events, (std::vector<KeyEvent>{{Type::flagsChanged, 63, true}}));
    EXPECT_TRUE(log.lines.empty());
}

// A mistyped key name must not leave the user without a hotkey. The reader falls back to fn and
// still starts, and one error line names the key that was not found.
TEST_F(KeyboardDevicesVariableTest, AnUnknownKeyNameIsLoggedAndFnIsUsed) {
    QTemporaryDir folder;
    InputEventFifo fifo{folder.filePath("keyboard")};
    qputenv(name, QByteArray::fromStdString(fifo.path()));
    fakes::FakeLog log;
    const auto keys = makeSystemKeyEvents("KEY_NOSUCHKEY", log);
    std::vector<KeyEvent> events;
    ASSERT_TRUE(keys->start([&](const KeyEvent& event) { events.push_back(event); }));
    fifo.key(KEY_FN, 1);
    ASSERT_TRUE(fifo.waitUntilRead());
    EXPECT_EQ(events, (std::vector<KeyEvent>{{Type::flagsChanged, 63, true}}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              (fakes::FakeLog::Line{"hotkey", LogLevel::error,
                                    "단축키로 고른 KEY_NOSUCHKEY라는 키가 없어 KEY_FN을 쓴다"}));
}

} // namespace
} // namespace wordlark
