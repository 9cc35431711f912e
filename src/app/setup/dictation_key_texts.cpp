/*
 * Picks the key row's wording from the stage first; only the idle stage goes on to weigh the last
 * answer, then whether the key was seen.
 */
#include "app/setup/dictation_key_texts.h"

#include "hotkey/dictation_key.h"

namespace wordlark::DictationKeyTexts {

Row row(Stage stage, std::string_view key, bool seen, const std::optional<std::string>& answer) {
    switch (stage) {
    case Stage::unreadable:
        return {"키보드를 읽을 수 없어서 키를 고를 수 없어요. 도움말에서 읽게 하는 방법을 보세요", true,
                "도움말 보기"};
    case Stage::listening:
        return {"말하기 키로 쓸 키를 한 번 눌러 주세요", false, "그만두기"};
    case Stage::idle:
        break;
    }
    // An answer outranks `seen`: a refused key is described with a warning even while the key in
    // use has never been pressed.
    if (answer) {
        return {DictationKey::line(*answer), DictationKey::fit(*answer) == DictationKey::Fit::refused,
                "바꾸기"};
    }
    if (!seen) {
        return {DictationKey::asObject(key) +
                    " 눌러도 아무 일이 없으면 「바꾸기」를 누르고 다른 키를 골라 주세요",
                false, "바꾸기"};
    }
    return {DictationKey::line(key), false, "바꾸기"};
}

} // namespace wordlark::DictationKeyTexts
