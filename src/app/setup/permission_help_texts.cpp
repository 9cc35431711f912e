/*
 * Supplies the Korean wording of a help page for a permission, as plain data with no widgets. A
 * PermissionHelp topic selects both the heading, from title, and the body, from blocks, which
 * returns paragraphs and terminal commands in reading order. Both functions hold no state and
 * build new values on each call.
 */
#include "app/setup/permission_help_texts.h"

namespace wordlark::PermissionHelpTexts {

namespace {

Block paragraph(std::string text) {
    // Fills the aggregate by position, kind before text, so the order of Block's fields matters
    // here.
    return {Block::Kind::paragraph, std::move(text)};
}

Block command(std::string text) {
    return {Block::Kind::command, std::move(text)};
}

} // namespace

std::string title(PermissionHelp topic) {
    switch (topic) {
    case PermissionHelp::inputMonitoring:
        return "키보드를 읽게 허용하기";
    case PermissionHelp::accessibility:
        return "커서 자리에 써 넣게 하기";
    }
    // A value that matches no case ends here with an empty title; blocks likewise returns no
    // blocks.
    return {};
}

std::vector<Block> blocks(PermissionHelp topic) {
    switch (topic) {
    case PermissionHelp::inputMonitoring:
        return {
            paragraph(
                "Wordlark가 말하기 키를 알아채려면 키보드 장치를 읽을 수 있어야 하고, 그러려면 input 그룹에 "
                "들어가야 해요."),
            paragraph("1. 터미널을 열고 이 명령을 실행하세요."),
            command("sudo usermod -aG input $USER"),
            paragraph("2. 로그아웃했다가 다시 로그인하세요. 새 그룹은 다시 로그인해야 적용돼요."),
            paragraph("3. Wordlark를 다시 열면 말하기 키를 알아채요."),
            paragraph(
                "키보드가 fn 키 신호를 보내지 않으면 설정의 「말하기 키」 줄에서 「바꾸기」를 누르고 대신 쓸 "
                "키를 눌러 주세요. 오른쪽 Ctrl, Pause, F13처럼 따로 하는 일이 없는 키가 알맞아요."),
        };
    case PermissionHelp::accessibility:
        return {
            paragraph(
                "Wordlark는 X11 세션에서 붙여넣기 키를 대신 눌러 글을 써 넣어요. 따로 허용할 것은 없어요."),
            paragraph("1. 로그아웃하세요."),
            paragraph("2. 로그인 화면에서 X11 세션(예: 「GNOME on Xorg」)을 고르고 다시 로그인하세요."),
            paragraph("Wayland 세션에서는 다른 프로그램에 키를 보낼 수 없어요. 그때도 받아쓴 글은 클립보드에 "
                      "있으니 직접 붙여 넣어 주세요."),
        };
    }
    return {};
}

} // namespace wordlark::PermissionHelpTexts
