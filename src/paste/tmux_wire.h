#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::TmuxWire {

// The named buffer the text passes through; paste-buffer -d deletes it again.
inline constexpr std::string_view bufferName = "wordlark";

// Each client as "<last activity>\t<active pane id>" on its own line.
std::vector<std::string> listClients();
// Reads the buffer's content from standard input.
std::vector<std::string> loadBuffer();
// Pastes and deletes the buffer; -p adds bracketed-paste codes when the pane's application asked for them.
std::vector<std::string> pasteBuffer(std::string_view paneId);
std::vector<std::string> sendEnter(std::string_view paneId);

// The pane of the most recently active client in the output of listClients(); on equal activity the
// earlier line wins. Malformed lines are skipped; none when no line is usable.
std::optional<std::string> activePane(std::string_view output);

} // namespace wordlark::TmuxWire
