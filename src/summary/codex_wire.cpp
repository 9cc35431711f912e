/*
 * Turns the Codex agent's event stream into one outcome. The output is made valid UTF-8, cut into
 * lines, and each line decoded into an Event; lines that do not decode are dropped. The events are
 * then searched from the end, first for a failed turn and then for the agent's message, with the
 * exit status checked in between.
 */
#include "summary/codex_wire.h"

#include "summary/wire_json.h"
#include "text/text.h"

#include <optional>
#include <vector>

namespace wordlark::CodexWire {

namespace {

struct Item {
    std::string type;
    std::optional<std::string> text;
};

struct Failure {
    std::optional<std::string> message;
};

// The part of an event that the outcome depends on; other members of the JSON object are ignored.
struct Event {
    std::string type;
    std::optional<Item> item;
    std::optional<Failure> error;
};

// Reads the optional object member `key` with `decode`; false when it is there but does not decode.
template <typename T, typename Decode>
bool readOptionalObject(const nlohmann::json& object, const char* key, std::optional<T>& out, Decode decode) {
    const auto found = object.find(key);
    // A missing member and an explicit null count the same: the read succeeds and out stays empty.
    if (found == object.end() || found->is_null()) {
        return true;
    }
    if (!found->is_object()) {
        return false;
    }
    out = decode(*found);
    return out.has_value();
}

// Gives nothing for a line that is not a JSON object, has no readable type, or holds a malformed
// item or error. The caller skips such a line, so stray text among the events does not fail the
// run.
std::optional<Event> event(std::string_view line) {
    const auto document = WireJson::object(line);
    Event decoded;
    if (!document || !WireJson::readRequired(*document, "type", decoded.type)) {
        return std::nullopt;
    }
    const auto item = [](const nlohmann::json& value) -> std::optional<Item> {
        Item result;
        if (!WireJson::readRequired(value, "type", result.type) ||
            !WireJson::readOptional(value, "text", result.text)) {
            return std::nullopt;
        }
        return result;
    };
    const auto failure = [](const nlohmann::json& value) -> std::optional<Failure> {
        Failure result;
        if (!WireJson::readOptional(value, "message", result.message)) {
            return std::nullopt;
        }
        return result;
    };
    if (!readOptionalObject(*document, "item", decoded.item, item) ||
        !readOptionalObject(*document, "error", decoded.error, failure)) {
        return std::nullopt;
    }
    return decoded;
}

// The status carried by a failure message, which is itself a JSON object when the service answered.
std::optional<int> failureStatus(std::string_view message) {
    // A message in plain prose is not a JSON object and gives no status, which the caller treats
    // as a plain failure.
    const auto document = WireJson::object(message);
    std::optional<int> status;
    if (!document || !WireJson::readOptional(*document, "status", status)) {
        return std::nullopt;
    }
    return status;
}

bool isAsciiLineBreak(char c) {
    return c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Byte length of U+0085, U+2028 or U+2029 at `position`, or 0.
std::size_t unicodeLineBreakWidth(std::string_view text, std::size_t position) {
    const auto rest = text.substr(position);
    if (rest.starts_with("\xC2\x85")) {
        return 2;
    }
    if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) {
        return 3;
    }
    return 0;
}

// Drops empty pieces, such as the one between the CR and the LF of a CR LF pair.
void appendLine(std::vector<std::string_view>& lines, std::string_view line) {
    if (!line.empty()) {
        lines.push_back(line);
    }
}

// Splits at U+0085, U+2028 and U+2029 outside JSON strings. Inside a string they are legal raw characters
// of the text (a polished text may hold one), so they must not cut its event in two.
void splitAtUnicodeBreaks(std::string_view text, std::vector<std::string_view>& lines) {
    // Scans one line that holds no ASCII breaks, starting outside any string. For {"a":1}, U+2028,
    // {"b":2} the break is found at byte 7 with width 3, so the first piece is bytes 0 to 6 and
    // the next starts at byte 10.
    std::size_t start = 0;
    bool inString = false;
    bool escaped = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and an escaped backslash does not escape the quote after it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            ++i;
            continue;
        }
        if (const auto width = unicodeLineBreakWidth(text, i); width > 0) {
            appendLine(lines, text.substr(start, i - start));
            i += width;
            start = i;
            continue;
        }
        ++i;
    }
    appendLine(lines, text.substr(start));
}

// The non-empty lines of `text`. LF, VT, FF and CR (so also CR LF) always end a line: JSON never holds them
// raw inside a string.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    // Runs one step past the last character so that a final line without a line break is also
    // handed on.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isAsciiLineBreak(text[i])) {
            splitAtUnicodeBreaks(text.substr(start, i - start), result);
            start = i + 1;
        }
    }
    return result;
}

} // namespace

// For example, a"b\c becomes "a\"b\\c", outer quotes included.
std::string quoted(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            result += '\\';
        }
        result += c;
    }
    result += '"';
    return result;
}

SummaryOutcome outcome(int status, std::string_view output) {
    using Kind = SummaryOutcome::Kind;
    // The lines are views into this string, so it must outlive the loop; the decoded events own
    // their text.
    const std::string text = Text::validUtf8(output);
    std::vector<Event> events;
    for (const auto line : lines(text)) {
        if (auto decoded = event(line)) {
            events.push_back(std::move(*decoded));
        }
    }

    // The latest failed turn is checked before the exit status and the messages. An agent message
    // that came before it is therefore not returned as the polished text, and a busy service is
    // recognised even when the agent exits with an error.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->type == "turn.failed") {
            if (it->error && it->error->message) {
                const auto failure = failureStatus(*it->error->message);
                return SummaryOutcome::of(failure && WireJson::isBusyStatus(*failure) ? Kind::busy
                                                                                      : Kind::failed);
            }
            // Without a message there is no status to read, so the exit status and the messages
            // decide.
            break;
        }
    }
    if (status != 0) {
        return SummaryOutcome::of(Kind::failed);
    }
    // The last completed agent message is the answer; earlier ones are not joined to it. If it is
    // blank after trimming, the run fails rather than falling back to an earlier message.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->type == "item.completed" && it->item && it->item->type == "agent_message") {
            const auto polished = it->item->text ? Text::trimmed(*it->item->text) : std::string_view();
            if (polished.empty()) {
                return SummaryOutcome::of(Kind::failed);
            }
            return SummaryOutcome::summary(std::string(polished));
        }
    }
    return SummaryOutcome::of(Kind::failed);
}

std::string failureLogMessage(int status, std::size_t byteCount) {
    return "Codex로 다듬지 못했다: 종료 " + std::to_string(status) + ", " + std::to_string(byteCount) +
           "바이트";
}

} // namespace wordlark::CodexWire
