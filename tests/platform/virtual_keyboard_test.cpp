/*
 * Checks the virtual keyboard from the key records it plans to the device it writes them to.
 * keyStrokes turns a key and its modifiers into a list of records, and the accessibility object
 * made here writes that list through a KeyWriter it gets from a factory. The tests pass a factory
 * of their own whose writer copies each record into a vector, so they can compare what was written
 * with what keyStrokes gives, and can refuse a record or the whole device.
 */
#include "platform/linux/virtual_keyboard.h"

#include <gtest/gtest.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace wordlark {

// Lets googletest print a record in a failure message. It stands outside the unnamed namespace
// because googletest finds it by argument-dependent lookup in the record's namespace.
void PrintTo(const KeyRecord& record, std::ostream* out) {
    *out << "{" << record.type << ", " << record.code << ", " << record.value << "}";
}

namespace {

// Ends a group of input events; readers of the device take the changes before it as complete.
constexpr KeyRecord report{EV_SYN, SYN_REPORT, 0};

// For EV_KEY the value 1 is a press and 0 a release.
KeyRecord down(unsigned code) {
    return {EV_KEY, code, 1};
}

KeyRecord up(unsigned code) {
    return {EV_KEY, code, 0};
}

TEST(VirtualKeyboard, PressesTheKeyInsideItsModifiersWithAReportAfterEachChange) {
    struct Case {
        const char* name;
        std::uint16_t key;
        std::uint64_t flags;
        std::vector<KeyRecord> expected;
    };
    // Each key, modifiers included, costs four records: press, report, release, report. So Return
    // alone gives 4, Command-V 8 and Control-Shift-V 12.
    const Case cases[] = {
        {"Return alone", MacKey::returnKey, KeyFlags::none, {down(KEY_ENTER), report, up(KEY_ENTER), report}},
        {"Command-V as Control-V",
         MacKey::v,
         KeyFlags::command,
         {down(KEY_LEFTCTRL), report, down(KEY_V), report, up(KEY_V), report, up(KEY_LEFTCTRL), report}},
        {"a terminal's Control-Shift-V, released in reverse",
         MacKey::v,
         KeyFlags::command | KeyFlags::shift,
         {down(KEY_LEFTCTRL), report, down(KEY_LEFTSHIFT), report, down(KEY_V), report, up(KEY_V), report,
          up(KEY_LEFTSHIFT), report, up(KEY_LEFTCTRL), report}},
        {"Option as Alt",
         MacKey::v,
         KeyFlags::option,
         {down(KEY_LEFTALT), report, down(KEY_V), report, up(KEY_V), report, up(KEY_LEFTALT), report}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyStrokes(c.key, c.flags), c.expected) << c.name;
    }
    // The modifier alone would be valid, but an unknown key yields no list at all, so Control is
    // not pressed for nothing.
    EXPECT_EQ(keyStrokes(0, KeyFlags::command), std::nullopt) << "a key it does not post";
}

// Stands for the uinput device; keeps what is written to it.
class FakeKeyWriter final : public KeyWriter {
public:
    // refuseAt counts records from zero; the default of -1 matches none. The vector belongs to the
    // test and must outlive the writer, which is handed over to the keyboard.
    explicit FakeKeyWriter(std::vector<KeyRecord>& written, int refuseAt = -1)
        : written_(written), refuseAt_(refuseAt) {}

    bool write(const KeyRecord& record) override {
        written_.push_back(record);
        // The record is kept even when it is refused, so the vector shows every attempt. After the
        // push, size minus one is this record's index: with refuseAt 2 the third write returns
        // false.
        return static_cast<int>(written_.size()) - 1 != refuseAt_;
    }

private:
    std::vector<KeyRecord>& written_;
    int refuseAt_;
};

TEST(VirtualKeyboard, WritesTheStrokesToItsDevice) {
    std::vector<KeyRecord> written;
    int opened = 0;
    const auto keyboard = makeVirtualKeyboardAccessibility([&] {
        ++opened;
        return std::make_unique<FakeKeyWriter>(written);
    });
    EXPECT_EQ(opened, 1) << "made at once, before the first key";
    EXPECT_TRUE(keyboard->isTrusted());
    EXPECT_EQ(keyboard->focusedRole(), std::nullopt);

    EXPECT_TRUE(keyboard->postKey(MacKey::v, KeyFlags::command));
    EXPECT_TRUE(keyboard->postKey(MacKey::returnKey, KeyFlags::none));
    // Both posts go through the one device, so the vector should hold the 8 records of Command-V
    // followed by the 4 of Return.
    std::vector<KeyRecord> expected = *keyStrokes(MacKey::v, KeyFlags::command);
    const std::vector<KeyRecord> enter = *keyStrokes(MacKey::returnKey, KeyFlags::none);
    expected.insert(expected.end(), enter.begin(), enter.end());
    EXPECT_EQ(written, expected);

    written.clear();
    EXPECT_FALSE(keyboard->postKey(0, KeyFlags::none));
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(opened, 1);
}

TEST(VirtualKeyboard, ARefusedRecordFailsThePostButReleasesEveryKey) {
    std::vector<KeyRecord> written;
    // In Command-V record 0 presses Control, 1 is its report and 2 presses V, so the refusal comes
    // while Control is down. All 8 records are still expected: stopping at the refusal would leave
    // Control held.
    const auto keyboard =
        makeVirtualKeyboardAccessibility([&] { return std::make_unique<FakeKeyWriter>(written, 2); });
    EXPECT_FALSE(keyboard->postKey(MacKey::v, KeyFlags::command));
    EXPECT_EQ(written, keyStrokes(MacKey::v, KeyFlags::command));
}

TEST(VirtualKeyboard, WithoutItsDeviceItIsNotTrustedAndTriesAgainWhenAsked) {
    std::vector<KeyRecord> written;
    bool permitted = false;
    int opened = 0;
    // The return type is spelled out because the two returns, nullptr and a pointer to the fake,
    // have different types and none could be deduced.
    const auto keyboard = makeVirtualKeyboardAccessibility([&]() -> std::unique_ptr<KeyWriter> {
        ++opened;
        if (!permitted) {
            return nullptr;
        }
        return std::make_unique<FakeKeyWriter>(written);
    });
    EXPECT_FALSE(keyboard->isTrusted());
    EXPECT_FALSE(keyboard->postKey(MacKey::v, KeyFlags::command));
    EXPECT_TRUE(written.empty());

    permitted = true;
    EXPECT_TRUE(keyboard->isTrusted());
    // Counted after isTrusted has made the device, since the number of failed tries before that is
    // left open.
    const int afterGrant = opened;
    EXPECT_TRUE(keyboard->postKey(MacKey::v, KeyFlags::command));
    EXPECT_EQ(opened, afterGrant) << "the device is kept once made";
    EXPECT_EQ(written, keyStrokes(MacKey::v, KeyFlags::command));
}

TEST(VirtualKeyboard, IsKnownByItsNameAmongTheDevices) {
    struct Case {
        const char* name;
        bool expected;
    };
    // The third name shows that the whole name must match, not just its beginning.
    const Case cases[] = {
        {"Wordlark virtual keyboard", true},
        {"AT Translated Set 2 keyboard", false},
        {"Wordlark virtual keyboard 2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A device made this way has no file behind it, so the test needs no real hardware. Each
        // case enables the same key, which leaves the name as the only difference.
        libevdev* device = libevdev_new();
        libevdev_set_name(device, c.name);
        libevdev_enable_event_code(device, EV_KEY, KEY_A, nullptr);
        EXPECT_EQ(isVirtualKeyboard(device), c.expected) << c.name;
        libevdev_free(device);
    }
}

TEST(VirtualKeyboard, CannotBeMadeWithoutUinput) {
    // With a writable device the call could succeed and make a real keyboard, so there is nothing
    // to check here.
    if (access("/dev/uinput", W_OK) == 0) {
        GTEST_SKIP() << "this machine has a writable /dev/uinput";
    }
    EXPECT_EQ(makeUinputKeyWriter(), nullptr);
}

} // namespace
} // namespace wordlark
