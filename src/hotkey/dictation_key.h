#pragma once

#include <string>
#include <string_view>

namespace wordlark {

// The key that dictates, named as the key-event source names it (on Linux the evdev name, such as
// "KEY_RIGHTCTRL"). The program only listens, so the key goes on doing what it does: keys that type or edit
// text cannot be chosen, keys with an effect of their own can, with a word about it.
namespace DictationKey {

inline constexpr std::string_view defaultKey = "KEY_FN";

enum class Fit {
    // Typing would dictate: letters, digits, punctuation, space, Enter, Backspace, Tab, Delete, Shift.
    refused,
    // Usable, and the key's own effect stays (한/영, 한자, Caps Lock, Menu, Esc, arrows, ...).
    keepsEffect,
    // Does nothing else on a usual desktop: fn, right Ctrl, Pause, Scroll Lock, F13 to F24.
    recommended,
};

Fit fit(std::string_view key);

// How the key is called on screen and on its key cap: "fn", "오른쪽 Ctrl", "한/영", "F13"; an unknown name
// without its "KEY_" prefix.
std::string displayName(std::string_view key);

// The key as the object, the subject and the means of a sentence: "fn을", "fn 키", "fn으로" for fn (its
// name alone reads as a word), "오른쪽 Ctrl 키를", "오른쪽 Ctrl 키", "오른쪽 Ctrl 키로" for the others.
std::string asObject(std::string_view key);
std::string asTitle(std::string_view key);
std::string asMeans(std::string_view key);

// What choosing the key means for the user: why it is refused, which effect stays, or that it suits.
std::string line(std::string_view key);

} // namespace DictationKey

} // namespace wordlark
