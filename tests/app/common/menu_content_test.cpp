/*
 * Checks what the menu shows as plain functions of their input: the shortened preview, the menu
 * bar label, the list of entries, and the names by which actions are looked up. Tables pair an
 * input with the full value expected, and a loop compares them and prints what identifies the row
 * on failure. For the entries, at() builds a State and menu() wraps the optional sections in the
 * fixed head and tail, so a table row spells out just the part that varies. The tests share
 * constants and helpers but no changing state, so they can run in any order.
 */
#include "app/common/menu_content.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace wordlark {
namespace {

using MenuContent::Action;
using MenuContent::Entry;
using MenuContent::State;

// `times` counts whole pieces, not bytes or code points, so a piece made of several code points is
// never split. Zero or a negative count gives an empty string.
std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Text of up to 40 characters comes back unchanged; longer text becomes its first 40 characters
// plus an ellipsis, so a cut preview is 41 characters long. Cases on both sides of the limit pin
// this: 40 syllables stay as they are, while 41 give 40 and the ellipsis.
TEST(MenuPreview, KeepsFortyUserPerceivedCharactersAndCutsTheRest) {
    // Three emoji held together by two zero-width joiners: five code points that a reader sees as
    // one character. Cutting by code points could leave half a family.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // 한 as a leading consonant, a vowel and a final consonant: three code points, one character.
    const std::string decomposedHan = "\u1112\u1161\u11AB";
    const struct {
        const char* label;
        std::string text;
        std::string expected;
    } cases[] = {
        {"empty", "", ""},
        {"40 syllables", repeated("가", 40), repeated("가", 40)},
        {"41 syllables", repeated("가", 41), repeated("가", 40) + "…"},
        {"39 letters and a family emoji are 40", repeated("a", 39) + family, repeated("a", 39) + family},
        {"the emoji as the 41st is cut whole", repeated("a", 40) + family, repeated("a", 40) + "…"},
        {"decomposed syllables count once", repeated(decomposedHan, 41), repeated(decomposedHan, 40) + "…"},
        {"accents stay on their letter", repeated("e\u0301", 41), repeated("e\u0301", 40) + "…"},
        {"line breaks stay", "첫 줄\n둘째 줄", "첫 줄\n둘째 줄"},
        {"CR LF is one character", repeated("\r\n", 41), repeated("\r\n", 40) + "…"},
    };
    for (const auto& c : cases) {
        // The strings are compared byte for byte, so the preview must also keep the form of the
        // text it was given: decomposed syllables and separate accents may not come back composed.
        EXPECT_EQ(menuPreview(c.text), c.expected) << c.label;
    }
}

// A missing permission is decided first and hides the phase: idle, recording and finishing all
// give the same label then. Without it the icon stays the same and only the text follows the
// phase, with starting reading just like idle.
TEST(MenuBarLabel, ShowsTheMissingPermissionOrTheAppIconWithThePhase) {
    using MenuBarLabel::Label;
    const struct {
        RecordingPhase phase;
        bool needsPermission;
        Label expected;
    } cases[] = {
        {RecordingPhase::idle, false, {"MenuBarIcon", "Wordlark"}},
        {RecordingPhase::starting, false, {"MenuBarIcon", "Wordlark"}},
        {RecordingPhase::recording, false, {"MenuBarIcon", "Wordlark, 듣는 중"}},
        {RecordingPhase::finishing, false, {"MenuBarIcon", "Wordlark, 다듬는 중"}},
        {RecordingPhase::idle, true, {"mic.slash", "마이크를 쓸 수 없음"}},
        {RecordingPhase::recording, true, {"mic.slash", "마이크를 쓸 수 없음"}},
        {RecordingPhase::finishing, true, {"mic.slash", "마이크를 쓸 수 없음"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuBarLabel::label(c.phase, c.needsPermission), c.expected)
            << static_cast<int>(c.phase) << " " << c.needsPermission;
    }
}

// The menu's fixed head and tail, around the optional sections.
std::vector<Entry> menu(std::string status, const std::vector<Entry>& middle) {
    // The status line is the one part of the head that varies; the two items after it are there in
    // every phase, even when there is nothing to look back at.
    std::vector<Entry> entries = {
        Entry::line(std::move(status)),
        Entry::item("Wordlark 열기…", Action::openHome),
        Entry::item("말한 것 다시 보기…", Action::openHistory),
    };
    // The sections go in as they are. Each must bring its own leading separator, because the only
    // one added here is the one that opens the tail. With an empty middle the menu has eight
    // entries, three from the head and five from the tail.
    entries.insert(entries.end(), middle.begin(), middle.end());
    const std::vector<Entry> tail = {
        Entry::separator(),
        Entry::item("낱말 사전…", Action::openVocabulary),
        Entry::item("설정…", Action::openSettings),
        Entry::item("새 버전 확인…", Action::checkForUpdates),
        Entry::item("끝내기", Action::quit, "Ctrl+Q"),
    };
    entries.insert(entries.end(), tail.begin(), tail.end());
    return entries;
}

// The status while idle or starting. A problem does not replace it: its message goes into a
// section of its own further down.
const std::string idleStatus = "말하기 키를 누르고 말해 보세요";

// A state of the Linux menu, where the key is the user's choice.
State at(RecordingPhase phase, std::optional<Problem> problem = std::nullopt,
         std::optional<std::string> lastSummary = std::nullopt,
         std::optional<std::string> lastTranscript = std::nullopt, bool hasLastRecording = false) {
    // The values are given by position, so they must follow the order of State's fields. The
    // system is fixed to Linux here; the Mac test overwrites that field afterwards.
    return {phase,
            problem,
            std::move(lastSummary),
            std::move(lastTranscript),
            hasLastRecording,
            OperatingSystem::linuxDesktop};
}

// Up to three sections stand between head and tail, in this order: the problem, the last text, the
// last recording. Each opens with a separator and is left out together with it when there is
// nothing to show, so two separators never meet.
TEST(MenuContent, FollowsThePhaseTheProblemAndTheLastResults) {
    // One syllable more than a preview holds, so the expected line is 40 of them and an ellipsis.
    const std::string longTranscript = repeated("말", 41);
    const struct {
        const char* label;
        // The polished text decides the form of the text section. When present it is the one
        // previewed and both copy items follow; with a transcript alone, that is previewed and
        // gets a single copy item.
        State state;
        // What follows a problem's message depends on the problem: hotkeyAccess brings two items,
        // to allow and to retry, microphoneAccess brings one, and the failed transcription and the
        // failed copy bring none.
        std::vector<Entry> expected;
    } cases[] = {
        {"nothing yet", at(RecordingPhase::idle), menu(idleStatus, {})},
        {"starting reads as idle", at(RecordingPhase::starting), menu(idleStatus, {})},
        {"recording, the last results already cleared", at(RecordingPhase::recording),
         menu("듣고 있어요 · 말하기 키를 다시 누르면 끝나요", {})},
        {"finishing, the file kept",
         at(RecordingPhase::finishing, std::nullopt, std::nullopt, std::nullopt, true),
         menu("마무리하고 있어요…",
              {Entry::separator(), Entry::item("방금 녹음 들어 보기", Action::playRecording)})},
        {"polished: one separator, the polished preview and both copies",
         at(RecordingPhase::idle, std::nullopt, "다듬은 글입니다.", "다듬은 글 입니다"),
         menu(idleStatus, {Entry::separator(), Entry::line("다듬은 글입니다."),
                           Entry::item("다듬은 글 다시 복사하기", Action::copySummary),
                           Entry::item("말한 그대로 복사하기", Action::copyTranscript)})},
        {"unpolished: the transcript's preview and its copy",
         at(RecordingPhase::idle, std::nullopt, std::nullopt, longTranscript),
         menu(idleStatus, {Entry::separator(), Entry::line(repeated("말", 40) + "…"),
                           Entry::item("말한 그대로 복사하기", Action::copyTranscript)})},
        {"failed after recording, the file kept",
         at(RecordingPhase::idle, Problem::transcriptionFailed, std::nullopt, std::nullopt, true),
         menu(idleStatus, {Entry::separator(), Entry::line("받아 적지 못했어요. 다시 말해 주세요"),
                           Entry::separator(), Entry::item("방금 녹음 들어 보기", Action::playRecording)})},
        {"Input Monitoring missing", at(RecordingPhase::idle, Problem::hotkeyAccess),
         menu(idleStatus,
              {Entry::separator(),
               Entry::line("말하기 키를 알아채려면 키보드를 읽을 수 있어야 해요. input 그룹에 들어가 주세요"),
               Entry::item("허용하러 가기", Action::allowHotkey),
               Entry::item("허용했어요, 다시 해 보기", Action::retryHotkey)})},
        {"microphone denied", at(RecordingPhase::idle, Problem::microphoneAccess),
         menu(idleStatus, {Entry::separator(), Entry::line("마이크를 쓸 수 없어요. 마이크를 허용해 주세요"),
                           Entry::item("마이크 허용하러 가기", Action::allowMicrophone)})},
        {"every section at once, in order",
         at(RecordingPhase::idle, Problem::clipboardFailed, "다듬은 글", "다듬은 글", true),
         menu(idleStatus,
              {Entry::separator(), Entry::line("받아쓴 글을 복사하지 못했어요. 메뉴에서 다시 복사해 주세요"),
               Entry::separator(), Entry::line("다듬은 글"),
               Entry::item("다듬은 글 다시 복사하기", Action::copySummary),
               Entry::item("말한 그대로 복사하기", Action::copyTranscript), Entry::separator(),
               Entry::item("방금 녹음 들어 보기", Action::playRecording)})},
    };
    for (const auto& c : cases) {
        // Whole lists are compared, so an extra, missing or misplaced entry fails as well as a
        // wrong text.
        EXPECT_EQ(MenuContent::entries(c.state), c.expected) << c.label;
    }
}

// The expected line is taken from message() itself, so this test fixes the shape of the section,
// one separator and one line without an item, and not the wording.
TEST(MenuContent, ProblemsWithoutAFixShowOnlyTheirMessage) {
    for (const Problem problem : {Problem::couldNotStart, Problem::recordingLost, Problem::inputLost,
                                  Problem::nothingHeard, Problem::languageUnavailable}) {
        const std::vector<Entry> expected =
            menu(idleStatus, {Entry::separator(),
                              Entry::line(std::string(message(problem, OperatingSystem::linuxDesktop)))});
        EXPECT_EQ(MenuContent::entries(at(RecordingPhase::idle, problem)), expected)
            << message(problem, OperatingSystem::linuxDesktop);
    }
}

// The Mac's key is always fn; its lines name it and its own messages.
TEST(MenuContent, OnTheMacTheLinesNameFn) {
    const struct {
        RecordingPhase phase;
        std::optional<Problem> problem;
        std::vector<std::string> lines;
    } cases[] = {
        {RecordingPhase::idle, std::nullopt, {"fn을 누르고 말해 보세요"}},
        {RecordingPhase::recording, std::nullopt, {"듣고 있어요 · fn을 다시 누르면 끝나요"}},
        {RecordingPhase::idle,
         Problem::hotkeyAccess,
         {"fn을 누르고 말해 보세요", "fn 키를 알아채려면 「입력 모니터링」 허용이 필요해요"}},
    };
    for (const auto& c : cases) {
        State state = at(c.phase, c.problem);
        // at() always builds a Linux state, so the system has to be changed before the entries are
        // made.
        state.system = OperatingSystem::macOS;
        std::vector<std::string> lines;
        for (const Entry& entry : MenuContent::entries(state)) {
            // Items and separators are skipped. What remains is the status line and, after it, the
            // problem's message if there is one.
            if (entry.kind == Entry::Kind::line) {
                lines.push_back(entry.text);
            }
        }
        EXPECT_EQ(lines, c.lines) << static_cast<int>(c.phase);
    }
}

// The views name an item's action by its name: every action comes back from its own name, and only from it.
TEST(MenuContent, EachActionIsFoundByItsNameAlone) {
    // The set holds views, not copies, so the names must stay valid for the whole loop.
    std::set<std::string_view> names;
    // The walk relies on the actions being numbered from 0 without gaps and on quit being the last
    // one. An action declared after quit would not be visited.
    for (int i = 0; i <= static_cast<int>(Action::quit); ++i) {
        const auto action = static_cast<Action>(i);
        const std::string_view name = MenuContent::actionName(action);
        EXPECT_FALSE(name.empty()) << i;
        // insert() reports false when the name is already in the set, which is how two actions
        // sharing a name are found.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(MenuContent::actionNamed(name), action) << name;
    }
    // Text that names no action gives nullopt rather than some fallback action. It is not trimmed
    // first: "quit " with its trailing space finds nothing.
    for (const std::string_view unknown : {"", "Quit", "quit ", "open"}) {
        EXPECT_EQ(MenuContent::actionNamed(unknown), std::nullopt) << unknown;
    }
}

} // namespace
} // namespace wordlark
