/*
 * Pins down how a key name is judged as the dictation key and how it is put into Korean text for
 * the user. fit() sorts a key into refused, keepsEffect or recommended, and line() turns that
 * verdict into a sentence that builds on the key's display name. The functions take the evdev name
 * as text, so no keyboard is needed. The tables hold exact wording, so a change to a sentence has
 * to be made here as well.
 */
#include "hotkey/dictation_key.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using DictationKey::Fit;

// Keys used for writing are refused, and keys that do something else keep that effect while also
// dictating. The edges matter: F13, F21 and F24 are recommended but F12 and F25 are not, and
// KEY_AB shows that a single letter is refused by its whole name, not by its first letter. An
// unknown name such as KEY_FOO lands in keepsEffect, so it stays selectable.
TEST(DictationKeyTest, SortsKeysByWhatTheyWouldBreak) {
    struct Case {
        const char* key;
        Fit fit;
    };
    const Case cases[] = {
        {"KEY_A", Fit::refused},
        {"KEY_Z", Fit::refused},
        {"KEY_0", Fit::refused},
        {"KEY_9", Fit::refused},
        {"KEY_SPACE", Fit::refused},
        {"KEY_ENTER", Fit::refused},
        {"KEY_KPENTER", Fit::refused},
        {"KEY_BACKSPACE", Fit::refused},
        {"KEY_TAB", Fit::refused},
        {"KEY_DELETE", Fit::refused},
        {"KEY_LEFTSHIFT", Fit::refused},
        {"KEY_RIGHTSHIFT", Fit::refused},
        {"KEY_COMMA", Fit::refused},
        {"KEY_SLASH", Fit::refused},
        {"KEY_KP5", Fit::refused},
        {"KEY_KPPLUS", Fit::refused},
        {"KEY_102ND", Fit::refused},
        {"KEY_HANGEUL", Fit::keepsEffect},
        {"KEY_HANJA", Fit::keepsEffect},
        {"KEY_CAPSLOCK", Fit::keepsEffect},
        {"KEY_COMPOSE", Fit::keepsEffect},
        {"KEY_MENU", Fit::keepsEffect},
        {"KEY_ESC", Fit::keepsEffect},
        {"KEY_LEFTCTRL", Fit::keepsEffect},
        {"KEY_F1", Fit::keepsEffect},
        {"KEY_F12", Fit::keepsEffect},
        {"KEY_F25", Fit::keepsEffect},
        {"KEY_FOO", Fit::keepsEffect},
        {"KEY_AB", Fit::keepsEffect},
        {"KEY_FN", Fit::recommended},
        {"KEY_RIGHTCTRL", Fit::recommended},
        {"KEY_PAUSE", Fit::recommended},
        {"KEY_SCROLLLOCK", Fit::recommended},
        {"KEY_F13", Fit::recommended},
        {"KEY_F21", Fit::recommended},
        {"KEY_F24", Fit::recommended},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DictationKey::fit(c.key), c.fit) << c.key;
    }
}

// Korean particles depend on the final sound before them. Most names get "키" added, which ends in
// a vowel and so takes "를" and "로", while fn stands alone as object and means and takes "을" and
// "으로". As a title, fn gets "키" like the rest.
TEST(DictationKeyTest, NamesKeysAsTheirCapsRead) {
    struct Case {
        const char* key;
        const char* name;
        const char* object;
        const char* title;
        const char* means;
    };
    const Case cases[] = {
        {"KEY_FN", "fn", "fn을", "fn 키", "fn으로"},
        {"KEY_RIGHTCTRL", "오른쪽 Ctrl", "오른쪽 Ctrl 키를", "오른쪽 Ctrl 키", "오른쪽 Ctrl 키로"},
        {"KEY_HANGEUL", "한/영", "한/영 키를", "한/영 키", "한/영 키로"},
        {"KEY_COMPOSE", "메뉴", "메뉴 키를", "메뉴 키", "메뉴 키로"},
        {"KEY_F13", "F13", "F13 키를", "F13 키", "F13 키로"},
        {"KEY_A", "A", "A 키를", "A 키", "A 키로"},
        {"KEY_SPACE", "스페이스", "스페이스 키를", "스페이스 키", "스페이스 키로"},
        // A key the table does not know keeps its own name.
        {"KEY_PROG1", "PROG1", "PROG1 키를", "PROG1 키", "PROG1 키로"},
        {"odd", "odd", "odd 키를", "odd 키", "odd 키로"},
    };
    for (const Case& c : cases) {
        // Four checks share one row, so the trace tells which key failed.
        SCOPED_TRACE(c.key);
        EXPECT_EQ(DictationKey::displayName(c.key), c.name);
        EXPECT_EQ(DictationKey::asObject(c.key), c.object);
        EXPECT_EQ(DictationKey::asTitle(c.key), c.title);
        EXPECT_EQ(DictationKey::asMeans(c.key), c.means);
    }
}

// The sentence follows the verdict of fit(): a refused key comes with three alternatives, a kept
// effect is described, and a recommended key is said to suit. Some kept effects have wording of
// their own, while Esc gets a general sentence. KEY_MENU and KEY_COMPOSE share one display name
// and therefore give identical text.
TEST(DictationKeyTest, SaysWhyAKeyIsRefusedWhichEffectStaysOrThatItSuits) {
    struct Case {
        const char* key;
        const char* line;
    };
    const Case cases[] = {
        {"KEY_A",
         "A 키는 글을 쓸 때 누르는 키라서 고를 수 없어요. 오른쪽 Ctrl, Pause, F13처럼 쓰지 않는 키를 "
         "골라 주세요"},
        {"KEY_LEFTSHIFT", "왼쪽 Shift 키는 글을 쓸 때 누르는 키라서 고를 수 없어요. 오른쪽 Ctrl, Pause, "
                          "F13처럼 쓰지 않는 키를 골라 주세요"},
        {"KEY_HANGEUL", "한/영 키는 누를 때마다 한글과 영문도 그대로 바꿔요. Wordlark는 듣기만 해요"},
        {"KEY_HANJA", "한자 키는 누르면 한자 바꾸기도 그대로 해요. Wordlark는 듣기만 해요"},
        {"KEY_CAPSLOCK", "Caps Lock 키는 누를 때마다 대문자 잠금도 그대로 켜고 꺼요. Wordlark는 듣기만 해요"},
        {"KEY_MENU", "메뉴 키는 누르면 메뉴도 그대로 열어요. Wordlark는 듣기만 해요"},
        {"KEY_COMPOSE", "메뉴 키는 누르면 메뉴도 그대로 열어요. Wordlark는 듣기만 해요"},
        {"KEY_ESC", "Esc 키가 하던 일도 그대로 해요. Wordlark는 듣기만 해요"},
        {"KEY_RIGHTCTRL", "오른쪽 Ctrl 키는 따로 하는 일이 없어서 말하기 키로 알맞아요"},
        {"KEY_F24", "F24 키는 따로 하는 일이 없어서 말하기 키로 알맞아요"},
        {"KEY_FN", "fn 키는 따로 하는 일이 없어서 말하기 키로 알맞아요"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DictationKey::line(c.key), c.line) << c.key;
    }
}

} // namespace
} // namespace wordlark
