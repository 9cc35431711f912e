/*
 * Checks UUID text character by character and stores it in upper case, so that comparing two ids
 * as plain strings ignores the case they were written in.
 */
#include "history/uuid.h"

#include <cstddef>

namespace wordlark {

namespace {

constexpr std::size_t uuidLength = 36;

// The hyphens follow groups of 8, 4, 4 and 4 digits; with the last 12 digits that makes 36
// characters.
bool isHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

Uuid::Uuid() : text_("00000000-0000-0000-0000-000000000000") {}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != uuidLength) {
        return std::nullopt;
    }
    std::string canonical;
    canonical.reserve(uuidLength);
    for (std::size_t i = 0; i < uuidLength; ++i) {
        const char c = text[i];
        // A hyphen is required at its four positions and refused elsewhere. The version and
        // variant digits are not checked.
        if (isHyphenPosition(i) ? c != '-' : !isHexDigit(c)) {
            return std::nullopt;
        }
        canonical.push_back(upper(c));
    }
    return Uuid(std::move(canonical));
}

} // namespace wordlark
