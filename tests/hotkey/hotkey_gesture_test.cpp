/*
 * Covers the step from raw key events to a completed press, without a keyboard or a monitor.
 * hotkeyEvent() first reduces kind, key code and fn flag to fnDown, fnUp, otherKey or nothing, and
 * HotkeyGesture then keeps one flag, armed, across those events. fnDown arms it, otherKey disarms
 * it, and fnUp completes a press if it was armed. Order is therefore what matters, and the
 * sequences below are traced by index.
 */
#include "hotkey/hotkey_gesture.h"

#include <gtest/gtest.h>
#include <vector>

namespace wordlark {
namespace {

using Kind = KeyEventKind;

// Codes 63 and 179 are treated alike, and code 0 is an ordinary letter, so zero cannot be used to
// mean "no key".
constexpr std::uint16_t fnKey = 63;
constexpr std::uint16_t globeKey = 179;
constexpr std::uint16_t letterA = 0;
constexpr std::uint16_t shiftKey = 56;
constexpr std::uint16_t commandKey = 55;

// For the two fn codes, a modifier change follows the flag and a key press gives nothing. For
// other codes the flag makes no difference, and even a modifier being let go counts as otherKey.
TEST(HotkeyEventTest, ClassifiesByKeyCodeKindAndFnFlag) {
    struct Case {
        Kind kind;
        std::uint16_t keyCode;
        bool fn;
        std::optional<HotkeyEvent> event;
    };
    const Case cases[] = {
        {Kind::modifierChanged, fnKey, true, HotkeyEvent::fnDown},
        {Kind::modifierChanged, fnKey, false, HotkeyEvent::fnUp},
        {Kind::modifierChanged, globeKey, true, HotkeyEvent::fnDown},
        {Kind::modifierChanged, globeKey, false, HotkeyEvent::fnUp},
        {Kind::keyPressed, fnKey, true, std::nullopt},
        {Kind::keyPressed, fnKey, false, std::nullopt},
        {Kind::keyPressed, globeKey, true, std::nullopt},
        // Another key is another key, even while fn is held (arrow keys carry the fn flag).
        {Kind::keyPressed, letterA, false, HotkeyEvent::otherKey},
        {Kind::keyPressed, letterA, true, HotkeyEvent::otherKey},
        {Kind::modifierChanged, shiftKey, true, HotkeyEvent::otherKey},
        {Kind::modifierChanged, shiftKey, false, HotkeyEvent::otherKey},
        {Kind::modifierChanged, 64, true, HotkeyEvent::otherKey},
        {Kind::modifierChanged, 0xFFFF, true, HotkeyEvent::otherKey},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hotkeyEvent(c.kind, c.keyCode, c.fn), c.event)
            << "kind " << static_cast<int>(c.kind) << " code " << c.keyCode << " fn " << c.fn;
    }
}

struct KeyEvent {
    Kind kind;
    std::uint16_t keyCode;
    bool fn;
};

// Feeds raw key events through classification and the gesture, as the monitor does, and gives the index
// of every event that completed a press.
std::vector<int> pressesFor(const std::vector<KeyEvent>& events) {
    HotkeyGesture gesture;
    std::vector<int> presses;
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const KeyEvent& e = events[static_cast<std::size_t>(i)];
        // An event that classifies as nothing skips handle() altogether, so it leaves the armed
        // flag as it was.
        if (const auto event = hotkeyEvent(e.kind, e.keyCode, e.fn); event && gesture.handle(*event)) {
            presses.push_back(i);
        }
    }
    return presses;
}

TEST(HotkeyGestureTest, SequencesOfKeyEvents) {
    const KeyEvent fnDown{Kind::modifierChanged, fnKey, true};
    const KeyEvent fnUp{Kind::modifierChanged, fnKey, false};
    struct Case {
        const char* name;
        std::vector<KeyEvent> events;
        std::vector<int> presses;
    };
    // In the code 63 row, event 0 is ignored, so the fnUp at 1 finds nothing armed. The fnDown at
    // 2 arms, the key press at 3 is ignored again, and the fnUp at 4 completes the press, which
    // gives {4}.
    const Case cases[] = {
        {"fn down, fn up", {fnDown, fnUp}, {1}},
        {"fn down, letter, fn up", {fnDown, {Kind::keyPressed, letterA, true}, fnUp}, {}},
        {"fn down, shift, fn up", {fnDown, {Kind::modifierChanged, shiftKey, true}, fnUp}, {}},
        {"command held first, then fn", {{Kind::modifierChanged, commandKey, false}, fnDown, fnUp}, {2}},
        {"globe key",
         {{Kind::modifierChanged, globeKey, true}, {Kind::modifierChanged, globeKey, false}},
         {1}},
        {"key-down of code 63 neither arms nor disarms",
         {{Kind::keyPressed, fnKey, true}, fnUp, fnDown, {Kind::keyPressed, fnKey, true}, fnUp},
         {4}},
        {"fn up without down", {fnUp}, {}},
        {"two fn downs stay armed", {fnDown, fnDown, fnUp}, {2}},
        {"two presses in a row", {fnDown, fnUp, fnDown, fnUp}, {1, 3}},
        {"a second fn up after a press", {fnDown, fnUp, fnUp}, {1}},
        {"letter disarms until the next fn down",
         {fnDown, {Kind::keyPressed, letterA, true}, fnUp, fnDown, fnUp},
         {4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pressesFor(c.events), c.presses) << c.name;
    }
}

// handle() returns true only for the fnUp that completes a press, and that same call clears the
// flag, which is why a second fnUp does not count again.
TEST(HotkeyGestureTest, HandleUpdatesArmed) {
    HotkeyGesture gesture;
    EXPECT_FALSE(gesture.armed);
    EXPECT_FALSE(gesture.handle(HotkeyEvent::fnDown));
    EXPECT_TRUE(gesture.armed);
    EXPECT_FALSE(gesture.handle(HotkeyEvent::otherKey));
    EXPECT_FALSE(gesture.armed);
    gesture.handle(HotkeyEvent::fnDown);
    EXPECT_TRUE(gesture.handle(HotkeyEvent::fnUp));
    EXPECT_FALSE(gesture.armed);
}

} // namespace
} // namespace wordlark
