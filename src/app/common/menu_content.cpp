/*
 * Builds the menu and the icon's label as plain data, from values handed in and with no state kept
 * between calls. The entries function lays the rows out top to bottom through the Entry factories
 * and shortens the last texts with menuPreview. An item carries its action as an enum value, and
 * actionName and actionNamed turn that value into a string and back, so that a row can pass
 * through code that knows only text.
 */
#include "app/common/menu_content.h"

#include "text/text.h"

namespace wordlark {

std::string menuPreview(std::string_view text) {
    constexpr std::size_t limit = 40;
    const std::vector<std::string_view> characters = Text::characters(text);
    // Exactly 40 characters come back unchanged; of 41, the last gives way to "…", so a result has
    // at most 41. Returning here also guarantees that characters[limit] exists below.
    if (characters.size() <= limit) {
        return std::string(text);
    }
    // The characters are views into `text`, in order: the first 40 end where the 41st starts.
    const auto kept = static_cast<std::size_t>(characters[limit].data() - text.data());
    return std::string(text.substr(0, kept)) + "…";
}

namespace MenuBarLabel {

Label label(RecordingPhase phase, bool needsPermission) {
    // A missing permission wins over the phase: the label is the same whether idle or recording.
    if (needsPermission) {
        return {permissionIcon, "마이크를 쓸 수 없음"};
    }
    switch (phase) {
    case RecordingPhase::recording:
        return {appIcon, "Wordlark, 듣는 중"};
    case RecordingPhase::finishing:
        return {appIcon, "Wordlark, 다듬는 중"};
    // Both phases share the plain label. With no default case, a compiler that checks enum
    // switches can report a phase added later.
    case RecordingPhase::idle:
    case RecordingPhase::starting:
        break;
    }
    return {appIcon, "Wordlark"};
}

} // namespace MenuBarLabel

namespace MenuContent {

std::string_view actionName(Action action) {
    switch (action) {
    case Action::openHome:
        return "openHome";
    case Action::openHistory:
        return "openHistory";
    case Action::allowMicrophone:
        return "allowMicrophone";
    case Action::allowHotkey:
        return "allowHotkey";
    case Action::retryHotkey:
        return "retryHotkey";
    case Action::copySummary:
        return "copySummary";
    case Action::copyTranscript:
        return "copyTranscript";
    case Action::playRecording:
        return "playRecording";
    case Action::openVocabulary:
        return "openVocabulary";
    case Action::openSettings:
        return "openSettings";
    case Action::checkForUpdates:
        return "checkForUpdates";
    case Action::quit:
        return "quit";
    }
    return "";
}

std::optional<Action> actionNamed(std::string_view name) {
    // Tries the values from 0 up to quit, so quit must stay the last enumerator and the values
    // must stay without gaps; an action placed after quit would not be found. An empty name
    // matches nothing, since each action has a non-empty one.
    for (int i = 0; i <= static_cast<int>(Action::quit); ++i) {
        const auto action = static_cast<Action>(i);
        if (actionName(action) == name) {
            return action;
        }
    }
    return std::nullopt;
}

Entry Entry::line(std::string text) {
    return {Kind::line, std::move(text), std::nullopt, {}, false};
}

Entry Entry::item(std::string text, Action action, std::string shortcut) {
    return {Kind::item, std::move(text), action, std::move(shortcut), true};
}

Entry Entry::separator() {
    // The member defaults already describe a separator: no text, no action, not enabled.
    return {};
}

namespace {

// Elsewhere than on the Mac the key is the user's choice: the line names its role, not fn.
std::string statusLine(RecordingPhase phase, OperatingSystem system) {
    const bool mac = system == OperatingSystem::macOS;
    switch (phase) {
    case RecordingPhase::recording:
        return mac ? "듣고 있어요 · fn을 다시 누르면 끝나요" : "듣고 있어요 · 말하기 키를 다시 누르면 끝나요";
    case RecordingPhase::finishing:
        return "마무리하고 있어요…";
    case RecordingPhase::idle:
    case RecordingPhase::starting:
        break;
    }
    return mac ? "fn을 누르고 말해 보세요" : "말하기 키를 누르고 말해 보세요";
}

} // namespace

// Each optional group brings its own leading separator, so an absent group leaves no two
// separators in a row. With no problem, text or recording there are 8 rows: three at the top, a
// separator and four at the end. A transcript alone adds a separator, its preview and its copy
// item, which makes 11.
std::vector<Entry> entries(const State& state) {
    std::vector<Entry> menu = {
        Entry::line(statusLine(state.phase, state.system)),
        Entry::item("Wordlark 열기…", Action::openHome),
        Entry::item("말한 것 다시 보기…", Action::openHistory),
    };
    if (state.problem) {
        menu.push_back(Entry::separator());
        menu.push_back(Entry::line(std::string(message(*state.problem, state.system))));
        // Only these two problems come with items to act on; for another one the message stands
        // alone.
        if (*state.problem == Problem::microphoneAccess) {
            menu.push_back(Entry::item("마이크 허용하러 가기", Action::allowMicrophone));
        } else if (*state.problem == Problem::hotkeyAccess) {
            menu.push_back(Entry::item("허용하러 가기", Action::allowHotkey));
            menu.push_back(Entry::item("허용했어요, 다시 해 보기", Action::retryHotkey));
        }
    }
    if (state.lastSummary) {
        menu.push_back(Entry::separator());
        menu.push_back(Entry::line(menuPreview(*state.lastSummary)));
        menu.push_back(Entry::item("다듬은 글 다시 복사하기", Action::copySummary));
    }
    if (state.lastTranscript) {
        // Next to a polished text the transcript adds just its copy item to that group, and the
        // preview above stays that of the polished text.
        if (!state.lastSummary) {
            menu.push_back(Entry::separator());
            menu.push_back(Entry::line(menuPreview(*state.lastTranscript)));
        }
        menu.push_back(Entry::item("말한 그대로 복사하기", Action::copyTranscript));
    }
    if (state.hasLastRecording) {
        menu.push_back(Entry::separator());
        menu.push_back(Entry::item("방금 녹음 들어 보기", Action::playRecording));
    }
    menu.push_back(Entry::separator());
    menu.push_back(Entry::item("낱말 사전…", Action::openVocabulary));
    menu.push_back(Entry::item("설정…", Action::openSettings));
    menu.push_back(Entry::item("새 버전 확인…", Action::checkForUpdates));
    menu.push_back(Entry::item("끝내기", Action::quit, std::string(quitShortcut)));
    return menu;
}

} // namespace MenuContent

} // namespace wordlark
