/*
 * Reads the text of a desktop entry into an InstalledApplication without touching the file system.
 * mainGroup cuts the text into lines and collects the keys of the main group with their values
 * unescaped; parse then applies the rules for which entries count and which key supplies each
 * field. A translated key such as "Name[ko]" is stored under its full spelling, so choosing a
 * language is a plain lookup.
 */
#include "platform/desktop_entry.h"

#include <map>

namespace wordlark::DesktopEntry {

namespace {

constexpr std::string_view suffix = ".desktop";
constexpr std::string_view blanks = " \t";

// The result is a view into the same characters, so it must not outlive them.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A string value with its escapes (\s \n \t \r \\) turned back into the characters.
std::string unescaped(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t at = 0; at < value.size(); ++at) {
        // A backslash at the very end has nothing to escape and stays.
        if (value[at] != '\\' || at + 1 == value.size()) {
            text += value[at];
            continue;
        }
        // Stepping past the escaped character here keeps it from being read again: two backslashes
        // and an n become one backslash and an n, not a line break.
        switch (value[++at]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case '\\':
            text += '\\';
            break;
        default:
            // Not an escape of a string value (field codes of Exec lines use others): kept as written.
            text += '\\';
            text += value[at];
        }
    }
    return text;
}

// The keys of the "Desktop Entry" group; the first of a repeated key counts.
std::map<std::string, std::string, std::less<>> mainGroup(std::string_view text) {
    std::map<std::string, std::string, std::less<>> keys;
    bool inMainGroup = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break leaves nothing behind, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = trimmed(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // Every header sets this anew, so a Name under "[Desktop Action new]" cannot pass for
            // the application's own.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        // Only the first equals sign splits the line: "Exec=env A=1 app" has the value "env A=1
        // app".
        const auto equals = line.find('=');
        if (!inMainGroup || equals == std::string_view::npos) {
            continue;
        }
        // emplace leaves a key that is already there alone. Trimming comes before unescaping, so a
        // space written as \s at the edge of a value survives.
        keys.emplace(std::string(trimmed(line.substr(0, equals))),
                     unescaped(trimmed(line.substr(equals + 1))));
    }
    return keys;
}

} // namespace

std::string fileId(std::string_view relativePath) {
    std::string id(relativePath);
    for (char& c : id) {
        if (c == '/') {
            c = '-';
        }
    }
    return id;
}

std::optional<InstalledApplication> parse(std::string_view text, std::string_view desktopFileId) {
    const auto keys = mainGroup(text);
    // A missing key reads as empty text, so parse treats missing and empty alike.
    const auto value = [&keys](std::string_view key) -> std::string {
        const auto found = keys.find(key);
        return found == keys.end() ? std::string() : found->second;
    };
    if (value("Type") != "Application" || value("Hidden") == "true") {
        return std::nullopt;
    }
    std::string name = value("Name[ko_KR]");
    for (const std::string_view key : {"Name[ko]", "Name"}) {
        if (name.empty()) {
            name = value(key);
        }
    }
    if (name.empty()) {
        return std::nullopt;
    }
    std::string identifier = value("StartupWMClass");
    if (identifier.empty()) {
        identifier = desktopFileId;
        if (identifier.ends_with(suffix)) {
            identifier.erase(identifier.size() - suffix.size());
        }
    }
    // Happens when the id is empty or nothing but the suffix.
    if (identifier.empty()) {
        return std::nullopt;
    }
    // Unlike Hidden, NoDisplay keeps the application in the result and only marks it as not
    // listed.
    return InstalledApplication{std::move(identifier), std::move(name), value("Icon"),
                                value("NoDisplay") != "true"};
}

} // namespace wordlark::DesktopEntry
