/*
 * Builds the argument lists for the tmux commands and parses the one answer that is read back. The
 * format in listClients() and the parser in activePane() must change together: a tab between
 * activity and pane id, one client per line. Loading and pasting must name the same buffer, or the
 * paste would not find the text.
 */
#include "paste/tmux_wire.h"

#include <charconv>
#include <cstdint>

namespace wordlark::TmuxWire {

namespace {

// Non-empty pieces of `text` between separators.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const auto end = text.find(separator);
        // For the last piece `end` is npos, and substr then takes all that is left.
        const auto piece = text.substr(0, end);
        if (!piece.empty()) {
            result.push_back(piece);
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return result;
}

// A whole base-10 integer with an optional sign; nothing for junk, an empty number or overflow.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    // from_chars accepts a minus but no plus, so the plus is removed here; without the inner check
    // "+-5" would pass as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end means trailing junk: "12x" parses as 12 but is refused.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::vector<std::string> listClients() {
    return {"list-clients", "-F", "#{client_activity}\t#{pane_id}"};
}

std::vector<std::string> loadBuffer() {
    return {"load-buffer", "-b", std::string(bufferName), "-"};
}

std::vector<std::string> pasteBuffer(std::string_view paneId) {
    return {"paste-buffer", "-d", "-p", "-b", std::string(bufferName), "-t", std::string(paneId)};
}

std::vector<std::string> sendEnter(std::string_view paneId) {
    return {"send-keys", "-t", std::string(paneId), "Enter"};
}

std::optional<std::string> activePane(std::string_view output) {
    std::optional<std::int64_t> bestActivity;
    std::string_view bestPane;
    for (auto line : pieces(output, '\n')) {
        // tmux ends lines with "\n" alone; a "\r" before it is taken as part of the line break.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const auto fields = pieces(line, '\t');
        if (fields.size() != 2 || !fields[1].starts_with('%')) {
            continue;
        }
        const auto activity = parseInteger(fields[0]);
        // Strictly greater, so for activities 100, 200 and 200 the second line is kept.
        if (activity && (!bestActivity || *activity > *bestActivity)) {
            bestActivity = activity;
            bestPane = fields[1];
        }
    }
    if (!bestActivity) {
        return std::nullopt;
    }
    // bestPane is a view into the caller's output, so the id is copied before it is returned.
    return std::string(bestPane);
}

} // namespace wordlark::TmuxWire
