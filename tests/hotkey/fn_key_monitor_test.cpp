/*
 * Tests when the monitor counts a press of the dictation key, how it hands a key to a listener
 * instead, and how it starts and stops its source of events. Most tests write evdev records into a
 * FIFO, which the real reader takes in and passes to the monitor, whose callback then raises a
 * counter. Writing and reading are separate steps, so waitUntilRead() has to succeed before a
 * count or a heard key is checked. A fake source stands in where the number of starts and stops
 * matters.
 */
#include "hotkey/fn_key_monitor.h"
#include "platform/linux/evdev_key_events.h"
#include "support/fake_key_events.h"
#include "support/fake_log.h"
#include "support/input_event_fifo.h"

#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <utility>

namespace wordlark {
namespace {

using fakes::FakeKeyEvents;
using fakes::FakeLog;
using fakes::InputEventFifo;

// The monitor on the real evdev reader, fed through a FIFO as if it were a keyboard.
struct Keyboard {
    // The order of the members matters: the FIFO lives in the folder, the reader opens the FIFO's
    // path, and the monitor holds on to the reader and the log. Destruction runs in reverse, so
    // the monitor goes first while what it uses still exists.
    QTemporaryDir folder;
    InputEventFifo fifo{folder.filePath("keyboard")};
    EvdevKeyEvents reader{{fifo.path()}};
    FakeLog log;
    int presses = 0;
    // The callback captures this, so a Keyboard has to stay where it was built; a copy or move
    // would leave it counting in the old object.
    FnKeyMonitor monitor{reader, log, [this] {
                             ++presses;
                         }};
};

using Keys = std::vector<std::pair<unsigned short, int>>;

// In evdev a value of 1 is a press, 2 a repeat and 0 a release. A press counts when fn goes down
// and up with no other key going down in between. Keys already held before fn, their releases,
// fn's own repeats and mouse buttons do not spoil it.
TEST(FnKeyMonitorTest, CountsCleanFnPressesOnly) {
    struct Case {
        const char* name;
        Keys keys;
        int presses;
    };
    const Case cases[] = {
        {"fn down and up", {{KEY_FN, 1}, {KEY_FN, 0}}, 1},
        {"a letter while fn is held", {{KEY_FN, 1}, {KEY_A, 1}, {KEY_A, 0}, {KEY_FN, 0}}, 0},
        {"Shift while fn is held", {{KEY_FN, 1}, {KEY_LEFTSHIFT, 1}, {KEY_LEFTSHIFT, 0}, {KEY_FN, 0}}, 0},
        {"Command held before fn", {{KEY_LEFTMETA, 1}, {KEY_FN, 1}, {KEY_FN, 0}, {KEY_LEFTMETA, 0}}, 1},
        {"fn repeating while held", {{KEY_FN, 1}, {KEY_FN, 2}, {KEY_FN, 2}, {KEY_FN, 0}}, 1},
        {"release of a key pressed before fn", {{KEY_A, 1}, {KEY_FN, 1}, {KEY_A, 0}, {KEY_FN, 0}}, 1},
        {"a mouse click while fn is held", {{KEY_FN, 1}, {BTN_LEFT, 1}, {BTN_LEFT, 0}, {KEY_FN, 0}}, 1},
        {"fn up without fn down", {{KEY_FN, 0}}, 0},
        {"two presses", {{KEY_FN, 1}, {KEY_FN, 0}, {KEY_FN, 1}, {KEY_FN, 0}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh monitor for each case, so a gesture left half done or a count cannot leak into
        // the next one.
        Keyboard keyboard;
        ASSERT_EQ(keyboard.monitor.start(), HotkeyAccess::granted);
        for (const auto& [code, value] : c.keys) {
            keyboard.fifo.key(code, value);
        }
        ASSERT_TRUE(keyboard.fifo.waitUntilRead());
        EXPECT_EQ(keyboard.presses, c.presses);
        EXPECT_TRUE(keyboard.log.lines.empty());
    }
}

TEST(FnKeyMonitorTest, PressCompletesOnTheRelease) {
    Keyboard keyboard;
    keyboard.monitor.start();
    keyboard.fifo.key(KEY_FN, 1);
    ASSERT_TRUE(keyboard.fifo.waitUntilRead());
    // While fn is down, another key may still turn it into a combination, so nothing is reported
    // until the release.
    EXPECT_EQ(keyboard.presses, 0);
    keyboard.fifo.key(KEY_FN, 0);
    ASSERT_TRUE(keyboard.fifo.waitUntilRead());
    EXPECT_EQ(keyboard.presses, 1);
}

// setKey() takes effect on a monitor that is already running, without another start().
TEST(FnKeyMonitorTest, ChangesItsKeyWhileWatching) {
    struct Case {
        const char* key;
        unsigned short code;
    };
    // Keys without a mac key code among them.
    const Case cases[] = {
        {"KEY_RIGHTCTRL", KEY_RIGHTCTRL},
        {"KEY_HANGEUL", KEY_HANGEUL},
        {"KEY_F24", KEY_F24},
        {"KEY_PAUSE", KEY_PAUSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Keyboard keyboard;
        ASSERT_EQ(keyboard.monitor.start(), HotkeyAccess::granted);
        ASSERT_TRUE(keyboard.monitor.setKey(c.key));
        keyboard.fifo.key(c.code, 1);
        keyboard.fifo.key(c.code, 0);
        // fn is pressed as well to show that the old key no longer counts; if both did, presses
        // would be 2.
        keyboard.fifo.key(KEY_FN, 1);
        keyboard.fifo.key(KEY_FN, 0);
        ASSERT_TRUE(keyboard.fifo.waitUntilRead());
        EXPECT_EQ(keyboard.presses, 1) << "only the new key dictates";
        EXPECT_TRUE(keyboard.monitor.keySeen());
    }
}

// A refused name leaves the current key in place, so fn still dictates after both attempts.
TEST(FnKeyMonitorTest, RefusesAKeyNameTheKeyboardHasNot) {
    Keyboard keyboard;
    ASSERT_EQ(keyboard.monitor.start(), HotkeyAccess::granted);
    EXPECT_FALSE(keyboard.monitor.setKey("KEY_NOTAKEY"));
    EXPECT_FALSE(keyboard.monitor.setKey("BTN_LEFT")) << "a mouse button is no keyboard key";
    keyboard.fifo.key(KEY_FN, 1);
    keyboard.fifo.key(KEY_FN, 0);
    ASSERT_TRUE(keyboard.fifo.waitUntilRead());
    EXPECT_EQ(keyboard.presses, 1);
}

TEST(FnKeyMonitorTest, HandsTheNextKeyToWhoeverListensInsteadOfDictating) {
    Keyboard keyboard;
    std::vector<std::string> heard;
    // The refused listener must not be kept either: if it were, the KEY_FN below could be heard
    // twice.
    EXPECT_FALSE(keyboard.monitor.listenForKey([&](const std::string& key) { heard.push_back(key); }))
        << "nothing to listen to before watching";
    ASSERT_EQ(keyboard.monitor.start(), HotkeyAccess::granted);
    ASSERT_TRUE(keyboard.monitor.listenForKey([&](const std::string& key) { heard.push_back(key); }));
    EXPECT_TRUE(keyboard.monitor.isListeningForKey());

    // Going down is what answers the listener. The release that follows must not complete a press,
    // although fn is the dictation key, so presses stays 0.
    keyboard.fifo.key(KEY_FN, 1);
    keyboard.fifo.key(KEY_FN, 0);
    ASSERT_TRUE(keyboard.fifo.waitUntilRead());
    EXPECT_EQ(heard, std::vector<std::string>{"KEY_FN"});
    EXPECT_EQ(keyboard.presses, 0);
    EXPECT_FALSE(keyboard.monitor.isListeningForKey());

    // Once answered, the next key is no answer, and fn dictates again.
    keyboard.fifo.key(KEY_HANGEUL, 1);
    // The other key went down before fn and is still held, which does not spoil the press.
    keyboard.fifo.key(KEY_FN, 1);
    keyboard.fifo.key(KEY_FN, 0);
    ASSERT_TRUE(keyboard.fifo.waitUntilRead());
    EXPECT_EQ(heard.size(), 1U);
    EXPECT_EQ(keyboard.presses, 1);
}

TEST(FnKeyMonitorTest, NamesKeysWithoutAMacKeyCodeAndStopsListeningOnRequest) {
    Keyboard keyboard;
    ASSERT_EQ(keyboard.monitor.start(), HotkeyAccess::granted);
    std::vector<std::string> heard;
    // ASSERT_TRUE returns from this lambda only, so a failed listen() does not end the test by
    // itself; the comparison of heard keys would then fail.
    const auto listen = [&] {
        ASSERT_TRUE(keyboard.monitor.listenForKey([&](const std::string& key) { heard.push_back(key); }));
    };
    for (const unsigned short code :
         std::array<unsigned short, 4>{KEY_HANGEUL, KEY_HANJA, KEY_F21, KEY_COMPOSE}) {
        listen();
        // A repeat of a key that was already held when listening began is no answer. The press
        // after it is, so each key is heard once and not twice.
        keyboard.fifo.key(code, 2);
        keyboard.fifo.key(code, 1);
        ASSERT_TRUE(keyboard.fifo.waitUntilRead());
    }
    const std::vector<std::string> expected = {"KEY_HANGEUL", "KEY_HANJA", "KEY_F21", "KEY_COMPOSE"};
    EXPECT_EQ(heard, expected);

    // Stopping drops the waiting listener, so Pause adds nothing and the list of four stays as it
    // was.
    listen();
    keyboard.monitor.stopListeningForKey();
    keyboard.fifo.key(KEY_PAUSE, 1);
    ASSERT_TRUE(keyboard.fifo.waitUntilRead());
    EXPECT_EQ(heard, expected);
}

TEST(FnKeyMonitorTest, StartingTwiceKeepsOneReader) {
    Keyboard keyboard;
    EXPECT_EQ(keyboard.monitor.start(), HotkeyAccess::granted);
    EXPECT_EQ(keyboard.monitor.start(), HotkeyAccess::granted);
    // A second open of the same device would list its path twice, and one press could then arrive
    // as two.
    EXPECT_EQ(keyboard.reader.openDevices(), std::vector<std::string>{keyboard.fifo.path()});
    keyboard.fifo.key(KEY_FN, 1);
    keyboard.fifo.key(KEY_FN, 0);
    ASSERT_TRUE(keyboard.fifo.waitUntilRead());
    EXPECT_EQ(keyboard.presses, 1);
}

TEST(FnKeyMonitorTest, StartsTheSourceOnlyUntilItIsGranted) {
    FakeKeyEvents events;
    events.available = false;
    FakeLog log;
    int presses = 0;
    {
        FnKeyMonitor monitor{events, log, [&] {
                                 ++presses;
                             }};
        EXPECT_EQ(monitor.start(), HotkeyAccess::denied);
        events.available = true;
        EXPECT_EQ(monitor.start(), HotkeyAccess::granted);
        EXPECT_EQ(monitor.start(), HotkeyAccess::granted);
        // Three calls to start() reach the source twice: the denied one counts, the first granted
        // one counts, and the last finds it already running.
        EXPECT_EQ(events.starts, 2);
        events.pressFn();
        EXPECT_EQ(presses, 1);
    }
    // The monitor's destructor stops the source once, in spite of the repeated start() calls. The
    // counter is declared outside the block so that it can still be checked after a key press with
    // no monitor left.
    EXPECT_EQ(events.stops, 1);
    events.pressFn();
    EXPECT_EQ(presses, 1);
}

TEST(FnKeyMonitorTest, DeniedWithoutAReadableKeyboardAndRetriedLater) {
    QTemporaryDir folder;
    const QString path = folder.filePath("keyboard");
    EvdevKeyEvents reader{{path.toStdString()}};
    FakeLog log;
    int presses = 0;
    FnKeyMonitor monitor{reader, log, [&] {
                             ++presses;
                         }};
    // The path does not exist yet, so there is nothing to open. The same monitor and reader must
    // manage once the FIFO appears, because a denial is not final.
    EXPECT_EQ(monitor.start(), HotkeyAccess::denied);

    InputEventFifo fifo{path};
    EXPECT_EQ(monitor.start(), HotkeyAccess::granted);
    fifo.key(KEY_FN, 1);
    fifo.key(KEY_FN, 0);
    ASSERT_TRUE(fifo.waitUntilRead());
    EXPECT_EQ(presses, 1);
}

TEST(FnKeyMonitorTest, KeyboardThatGoesAwayIsDroppedAndTheOthersKeepWorking) {
    QTemporaryDir folder;
    InputEventFifo leaving{folder.filePath("leaving")};
    InputEventFifo staying{folder.filePath("staying")};
    EvdevKeyEvents reader{{leaving.path(), staying.path()}};
    FakeLog log;
    int presses = 0;
    FnKeyMonitor monitor{reader, log, [&] {
                             ++presses;
                         }};
    ASSERT_EQ(monitor.start(), HotkeyAccess::granted);

    leaving.key(KEY_FN, 1);
    // The press has to be read before the FIFO closes, or the gesture would not be armed when the
    // keyboard goes.
    ASSERT_TRUE(leaving.waitUntilRead());
    leaving.close();
    // The reader notices the closed end while events are being processed, so the test waits up to
    // two seconds instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.openDevices().size() == 1; }, 2000));
    EXPECT_EQ(reader.openDevices(), std::vector<std::string>{staying.path()});

    // fn is still held from the keyboard that left; its release on the other one completes the press.
    staying.key(KEY_FN, 0);
    staying.key(KEY_FN, 1);
    staying.key(KEY_FN, 0);
    ASSERT_TRUE(staying.waitUntilRead());
    // One press from the down on the first keyboard and the up on the second, and one from the
    // full press that follows.
    EXPECT_EQ(presses, 2);
}

// SYN_DROPPED is how the kernel reports that events were lost. It arrives between fn down and fn
// up here, and the gesture stays armed across it, so the release still counts.
TEST(FnKeyMonitorTest, LostEventsAreLoggedOnceAndTheGestureKeepsItsState) {
    Keyboard keyboard;
    keyboard.monitor.start();
    keyboard.fifo.key(KEY_FN, 1);
    keyboard.fifo.write(
        {InputEventFifo::record(EV_SYN, SYN_DROPPED, 0), InputEventFifo::record(EV_SYN, SYN_REPORT, 0)});
    keyboard.fifo.key(KEY_FN, 0);
    ASSERT_TRUE(keyboard.fifo.waitUntilRead());
    EXPECT_EQ(keyboard.presses, 1);
    const std::vector<FakeLog::Line> expected = {
        {"hotkey", LogLevel::standard, "키 감시가 꺼져서 다시 켠다"}};
    EXPECT_EQ(keyboard.log.lines, expected);
}

TEST(FnKeyMonitorTest, MonitorThatGoesAwayStopsTheReader) {
    Keyboard keyboard;
    {
        // This monitor shares the reader with the one inside Keyboard, which is not started in
        // this test. When it goes out of scope, the reader must have closed its device.
        FakeLog log;
        int presses = 0;
        FnKeyMonitor monitor{keyboard.reader, log, [&] {
                                 ++presses;
                             }};
        ASSERT_EQ(monitor.start(), HotkeyAccess::granted);
    }
    EXPECT_TRUE(keyboard.reader.openDevices().empty());
}

} // namespace
} // namespace wordlark
