/*
 * Judges whether a key suits dictation and writes the Korean texts about it. The functions work on
 * the key's name alone and keep no state. fit() sorts a name into one of three classes, and line()
 * picks its sentence by that class. The sentence forms build on asTitle(), which builds on
 * displayName(), so a new display name reaches all the texts.
 */
#include "hotkey/dictation_key.h"

#include <algorithm>
#include <array>
#include <utility>

namespace wordlark::DictationKey {

namespace {

constexpr std::string_view prefix = "KEY_";

using Name = std::pair<std::string_view, std::string_view>;

// Keys missing here are shown without their prefix, so letters, digits and F13 need no entry.
// Names may repeat, as for Enter and the keypad's Enter, so a key cannot be found back from its
// display name.
constexpr auto displayNames = std::to_array<Name>({
    {"KEY_FN", "fn"},
    {"KEY_LEFTCTRL", "왼쪽 Ctrl"},
    {"KEY_RIGHTCTRL", "오른쪽 Ctrl"},
    {"KEY_LEFTALT", "왼쪽 Alt"},
    {"KEY_RIGHTALT", "오른쪽 Alt"},
    {"KEY_LEFTMETA", "왼쪽 Super"},
    {"KEY_RIGHTMETA", "오른쪽 Super"},
    {"KEY_LEFTSHIFT", "왼쪽 Shift"},
    {"KEY_RIGHTSHIFT", "오른쪽 Shift"},
    {"KEY_HANGEUL", "한/영"},
    {"KEY_HANJA", "한자"},
    {"KEY_CAPSLOCK", "Caps Lock"},
    {"KEY_COMPOSE", "메뉴"},
    {"KEY_MENU", "메뉴"},
    {"KEY_PAUSE", "Pause"},
    {"KEY_SCROLLLOCK", "Scroll Lock"},
    {"KEY_NUMLOCK", "Num Lock"},
    {"KEY_SYSRQ", "Print Screen"},
    {"KEY_ESC", "Esc"},
    {"KEY_SPACE", "스페이스"},
    {"KEY_ENTER", "Enter"},
    {"KEY_KPENTER", "Enter"},
    {"KEY_BACKSPACE", "Backspace"},
    {"KEY_TAB", "Tab"},
    {"KEY_DELETE", "Delete"},
    {"KEY_INSERT", "Insert"},
    {"KEY_HOME", "Home"},
    {"KEY_END", "End"},
    {"KEY_PAGEUP", "Page Up"},
    {"KEY_PAGEDOWN", "Page Down"},
    {"KEY_LEFT", "←"},
    {"KEY_RIGHT", "→"},
    {"KEY_UP", "↑"},
    {"KEY_DOWN", "↓"},
    {"KEY_MINUS", "-"},
    {"KEY_EQUAL", "="},
    {"KEY_LEFTBRACE", "["},
    {"KEY_RIGHTBRACE", "]"},
    {"KEY_SEMICOLON", ";"},
    {"KEY_APOSTROPHE", "'"},
    {"KEY_GRAVE", "`"},
    {"KEY_BACKSLASH", "\\"},
    {"KEY_COMMA", ","},
    {"KEY_DOT", "."},
    {"KEY_SLASH", "/"},
});

// Keys that type or edit text, besides the letters, the digits and the keypad.
constexpr auto typingKeys = std::to_array<std::string_view>({
    "KEY_SPACE",      "KEY_ENTER",      "KEY_BACKSPACE",  "KEY_TAB",   "KEY_DELETE",
    "KEY_LEFTSHIFT",  "KEY_RIGHTSHIFT", "KEY_MINUS",      "KEY_EQUAL", "KEY_LEFTBRACE",
    "KEY_RIGHTBRACE", "KEY_SEMICOLON",  "KEY_APOSTROPHE", "KEY_GRAVE", "KEY_BACKSLASH",
    "KEY_COMMA",      "KEY_DOT",        "KEY_SLASH",      "KEY_102ND",
});

constexpr auto quietKeys =
    std::to_array<std::string_view>({"KEY_FN", "KEY_RIGHTCTRL", "KEY_PAUSE", "KEY_SCROLLLOCK"});

std::string_view withoutPrefix(std::string_view key) {
    return key.starts_with(prefix) ? key.substr(prefix.size()) : key;
}

bool isLetterOrDigit(std::string_view key) {
    const std::string_view rest = withoutPrefix(key);
    // The prefix is tested again because withoutPrefix() returns a name without it unchanged, and
    // a bare "A" would otherwise pass.
    return key.starts_with(prefix) && rest.size() == 1 &&
           ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= '0' && rest[0] <= '9'));
}

// F13 to F24: on the keyboards that have them, nothing is bound to them.
bool isQuietFunctionKey(std::string_view key) {
    const std::string_view rest = withoutPrefix(key);
    // Exactly three characters are needed, so "KEY_F9" fails here while "KEY_F13" goes on to give
    // 1 * 10 + 3 = 13.
    if (!key.starts_with(prefix) || rest.size() != 3 || rest[0] != 'F') {
        return false;
    }
    const int number = (rest[1] - '0') * 10 + (rest[2] - '0');
    // The digit checks are needed as well as the range, since other characters could also add up
    // to a number from 13 to 24.
    return rest[1] >= '0' && rest[1] <= '9' && rest[2] >= '0' && rest[2] <= '9' && number >= 13 &&
           number <= 24;
}

bool contains(const auto& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

} // namespace

Fit fit(std::string_view key) {
    // Refusal is tested first and wins over the other classes. The "KEY_KP" prefix covers the
    // whole keypad, its Enter included.
    if (isLetterOrDigit(key) || contains(typingKeys, key) || key.starts_with("KEY_KP") || key == "KEY_YEN" ||
        key == "KEY_RO") {
        return Fit::refused;
    }
    if (contains(quietKeys, key) || isQuietFunctionKey(key)) {
        return Fit::recommended;
    }
    // The default for names that no rule knows, such as "KEY_F9": they can be chosen, with a note
    // that their effect stays.
    return Fit::keepsEffect;
}

std::string displayName(std::string_view key) {
    const auto found = std::find_if(displayNames.begin(), displayNames.end(),
                                    [key](const auto& pair) { return pair.first == key; });
    if (found != displayNames.end()) {
        return std::string(found->second);
    }
    return std::string(withoutPrefix(key));
}

// The particle depends on the last sound. "fn" is read with a final consonant and takes "을", while
// the other keys end in "키", a vowel, and take "를".
std::string asObject(std::string_view key) {
    return key == defaultKey ? "fn을" : asTitle(key) + "를";
}

std::string asTitle(std::string_view key) {
    return displayName(key) + " 키";
}

// The same split as in asObject(): "으로" after the consonant of "fn", "로" after "키".
std::string asMeans(std::string_view key) {
    return key == defaultKey ? "fn으로" : asTitle(key) + "로";
}

std::string line(std::string_view key) {
    // The title ends in "키" for each key, fn included, so the particles "는" and "가" below are
    // right whichever key is named.
    const std::string title = asTitle(key);
    switch (fit(key)) {
    case Fit::refused:
        return title +
               "는 글을 쓸 때 누르는 키라서 고를 수 없어요. 오른쪽 Ctrl, Pause, F13처럼 쓰지 않는 키를 "
               "골라 주세요";
    case Fit::recommended:
        return title + "는 따로 하는 일이 없어서 말하기 키로 알맞아요";
    case Fit::keepsEffect:
        break;
    }
    // Starts with the full stop that closes the sentence before it.
    const std::string listening = ". Wordlark는 듣기만 해요";
    if (key == "KEY_HANGEUL") {
        return title + "는 누를 때마다 한글과 영문도 그대로 바꿔요" + listening;
    }
    if (key == "KEY_HANJA") {
        return title + "는 누르면 한자 바꾸기도 그대로 해요" + listening;
    }
    if (key == "KEY_CAPSLOCK") {
        return title + "는 누를 때마다 대문자 잠금도 그대로 켜고 꺼요" + listening;
    }
    // Both keys are displayed as "메뉴", so they share one sentence.
    if (key == "KEY_COMPOSE" || key == "KEY_MENU") {
        return title + "는 누르면 메뉴도 그대로 열어요" + listening;
    }
    // Covers the remaining keys, such as Esc and the arrows, without saying what they do.
    return title + "가 하던 일도 그대로 해요" + listening;
}

} // namespace wordlark::DictationKey
