/*
 * Splits UTF-8 text into user-perceived characters and compares, searches, trims and repairs it on
 * that basis. nextCodePoint is the decoder beneath most of it, and forEachCharacter supplies the
 * character ranges, with a quick path for plain ASCII and Hangul and ICU's break iterator for the
 * rest. Searching folds both sides through appendFolded, and FoldedText keeps two parallel offset
 * tables that lead from a position in the folded text back to a character. The break iterator is
 * shared by all calls on a thread, so a visitor passed to forEachCharacter must not start another
 * walk.
 */
#include "text/text.h"

#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

namespace wordlark::Text {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes the code point at `i` and advances `i`; a malformed sequence reads as U+FFFD and is skipped by its
// longest valid prefix (at least one byte), the usual replacement rule.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t c = 0;
    char32_t lowest = 0;
    // The lead byte sets how many bytes follow and the lowest code point that length may encode.
    // Stray continuation bytes, 0xC0, 0xC1 and anything above 0xF4 cannot start a character and
    // fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1;
        c = lead & 0x1Fu;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2;
        c = lead & 0x0Fu;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3;
        c = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return replacementCharacter;
    }
    for (int n = 0; n < length; ++n) {
        // `i` stays on the offending byte, so the next call reads it as a possible lead byte and a
        // valid character after a broken one is not lost.
        if (i >= text.size() || (byte(i) & 0xC0u) != 0x80u) {
            return replacementCharacter;
        }
        const char32_t next = (c << 6) | (byte(i) & 0x3Fu);
        // Reject overlong forms, surrogates and values past U+10FFFF as early as their second byte shows
        // them.
        const bool overlong = n == 0 && (next << (6 * (length - 1))) < lowest;
        // The shift fills the bits still to come with zeros, giving the lowest code point this
        // prefix can reach. E0 80 gives 0, below 0x800 and so overlong; F4 90 gives 0x110000,
        // beyond the range; ED A0 gives 0xD800, a surrogate.
        const bool beyond = n == 0 && (next << (6 * (length - 1))) > 0x10FFFF;
        const bool surrogate = n == 0 && length == 2 && (next << 6) >= 0xD800 && (next << 6) <= 0xDFFF;
        if (overlong || beyond || surrogate) {
            return replacementCharacter;
        }
        c = next;
        ++i;
    }
    return c;
}

// Empty text gives 0, the same as a leading NUL, so callers that care test for emptiness first.
char32_t firstCodePoint(std::string_view text) {
    std::size_t i = 0;
    return text.empty() ? 0 : nextCodePoint(text, i);
}

// Expects a valid code point and picks the shortest form: U+FFFD becomes EF BF BD.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isWhiteSpaceOrNewline(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// One character iterator per thread: creating one costs far more than using it.
icu::BreakIterator& characterIterator() {
    // Break iterators carry a current text and position, so threads cannot share one; each use
    // sets its own text before moving.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(created) : nullptr;
    }();
    return *iterator;
}

bool isHangulSyllable(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}

// In text made only of ASCII other than CR and of precomposed Hangul syllables, every code point is a
// character of its own; a Korean dictation is nearly always such text, and it skips the break iterator.
bool isOneCodePointPerCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            // CR followed by LF is a single character, which the one-code-point rule would split
            // in two.
            if (byte == '\r') {
                return false;
            }
            ++i;
            continue;
        }
        const std::size_t begin = i;
        if (!isHangulSyllable(nextCodePoint(text, i)) || i - begin != 3) {
            return false;
        }
    }
    return true;
}

// Calls `visit(begin, end)` with the byte range of each user-perceived character.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit&& visit) {
    if (text.empty()) {
        return;
    }
    if (isOneCodePointPerCharacter(text)) {
        for (std::size_t begin = 0; begin < text.size();) {
            // isOneCodePointPerCharacter has already shown that any byte from 0x80 up starts a
            // Hangul syllable, and those take three bytes in UTF-8.
            const std::size_t end = begin + (static_cast<unsigned char>(text[begin]) < 0x80 ? 1 : 3);
            visit(begin, end);
            begin = end;
        }
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Opening the text as UTF-8 makes the iterator report byte offsets, so its boundaries can
    // index `text` without conversion.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    icu::BreakIterator& iterator = characterIterator();
    iterator.setText(utext, status);
    int32_t begin = iterator.first();
    for (int32_t end = iterator.next(); end != icu::BreakIterator::DONE; end = iterator.next()) {
        visit(static_cast<std::size_t>(begin), static_cast<std::size_t>(end));
        // Each character begins where the last one ended, so the ranges cover the text without
        // gaps.
        begin = end;
    }
    utext_close(utext);
}

// Hangul syllables decompose by arithmetic into leading consonant, vowel and optional trailing consonant.
void appendHangulDecomposition(std::u32string& out, char32_t c) {
    // Each leading consonant spans 21 * 28 = 588 syllables and each vowel 28. For U+D55C the index
    // is 10588: 10588 / 588 = 18 gives U+1112, the remainder 4 / 28 = 0 gives U+1161, and 10588 %
    // 28 = 4 gives U+11AB.
    const char32_t index = c - 0xAC00;
    out.push_back(0x1100 + index / (21 * 28));
    out.push_back(0x1161 + (index % (21 * 28)) / 28);
    // A remainder of 0 means there is no trailing consonant, so U+AC00 yields two code points.
    if (index % 28 != 0) {
        out.push_back(0x11A7 + index % 28);
    }
}

const icu::Normalizer2& nfd() {
    UErrorCode status = U_ZERO_ERROR;
    return *icu::Normalizer2::getNFDInstance(status);
}

// Caseless canonical form of one character: NFD(fold(NFD(c))). ASCII and Hangul syllables, nearly all of a
// Korean dictation, take the arithmetic path; everything else goes through ICU.
void appendFolded(std::u32string& out, std::string_view character) {
    // The whole character is checked before anything is appended, so `out` never holds half a
    // result when ICU has to take over. Malformed bytes decode to U+FFFD and go to ICU as well.
    bool simple = true;
    for (std::size_t i = 0; i < character.size() && simple;) {
        const char32_t c = nextCodePoint(character, i);
        simple = c < 0x80 || isHangulSyllable(c);
    }
    if (simple) {
        for (std::size_t i = 0; i < character.size();) {
            const char32_t c = nextCodePoint(character, i);
            if (isHangulSyllable(c)) {
                appendHangulDecomposition(out, c);
            } else {
                out.push_back(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            }
        }
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Decomposing first makes the composed and the combining spelling of an accented letter equal;
    // folding can leave text that is not in NFD, hence the second pass.
    icu::UnicodeString decomposed =
        nfd().normalize(icu::UnicodeString::fromUTF8(
                            icu::StringPiece(character.data(), static_cast<int32_t>(character.size()))),
                        status);
    decomposed.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString result = nfd().normalize(decomposed, status);
    for (int32_t i = 0; i < result.length();) {
        const UChar32 c = result.char32At(i);
        out.push_back(static_cast<char32_t>(c));
        // UnicodeString holds UTF-16, where a code point above U+FFFF fills two units, so the step
        // is 1 or 2.
        i += U16_LENGTH(c);
    }
}

} // namespace

// The views point into the caller's buffer and are valid only as long as it is.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> result;
    forEachCharacter(
        text, [&](std::size_t begin, std::size_t end) { result.push_back(text.substr(begin, end - begin)); });
    return result;
}

// Counts characters, not bytes or code points: two Hangul syllables followed by CR LF are 8 bytes
// but 3 characters.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    forEachCharacter(text, [&](std::size_t, std::size_t) { ++count; });
    return count;
}

// Judges by the first code point, so a letter with combining marks after it still counts.
bool isLetter(std::string_view character) {
    return !character.empty() &&
           u_hasBinaryProperty(static_cast<UChar32>(firstCodePoint(character)), UCHAR_ALPHABETIC);
}

bool isNewline(std::string_view character) {
    if (character.empty()) {
        return false;
    }
    const char32_t c = firstCodePoint(character);
    // CR LF passes as one newline, because its first code point is CR.
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Works by code point from both ends and returns a view into `text`. If all of it is white space,
// `begin` reaches the end, the second loop does not run and the view is empty.
std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!isWhiteSpaceOrNewline(nextCodePoint(text, next))) {
            break;
        }
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t previous = end - 1;
        // Steps back over continuation bytes to the lead byte, since UTF-8 can be decoded forwards
        // only.
        while (previous > begin && (static_cast<unsigned char>(text[previous]) & 0xC0u) == 0x80u) {
            --previous;
        }
        std::size_t next = previous;
        const char32_t c = nextCodePoint(text, next);
        // `next != end` means the bytes up to `end` are not one whole character. For 'a' followed
        // by a stray 0x80, decoding 'a' ends one byte short, so trimming stops and keeps the
        // malformed tail.
        if (next != end || !isWhiteSpaceOrNewline(c)) {
            break;
        }
        end = previous;
    }
    return text.substr(begin, end - begin);
}

// Folds character by character just as FoldedText does, which makes the result usable as a pattern
// for matchAt.
std::u32string folded(std::string_view text) {
    std::u32string result;
    forEachCharacter(text, [&](std::size_t begin, std::size_t end) {
        appendFolded(result, text.substr(begin, end - begin));
    });
    return result;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Identical bytes fold identically, so the first comparison spares the common case two
    // foldings.
    return a == b || folded(a) == folded(b);
}

// Tries a match at each character in turn. An empty query finds nothing, and a match has to end on
// a character boundary, so "e" is not found in "é".
bool localizedContainsIgnoringCase(std::string_view text, std::string_view query) {
    const std::u32string pattern = folded(query);
    if (pattern.empty()) {
        return false;
    }
    const FoldedText foldedText(text);
    for (std::size_t index = 0; index < foldedText.size(); ++index) {
        if (foldedText.matchAt(index, pattern)) {
            return true;
        }
    }
    return false;
}

std::string validUtf8(std::string_view bytes) {
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t begin = i;
        const char32_t c = nextCodePoint(bytes, i);
        // A genuine U+FFFD in the input also lands here and is written back as the same three
        // bytes, so valid text comes out unchanged.
        if (c == replacementCharacter) {
            appendUtf8(result, c);
        } else {
            result.append(bytes.substr(begin, i - begin));
        }
    }
    return result;
}

// The two tables run in step, one entry per character: for "가a", starts_ is 0, 3, 4 and
// foldedStarts_ is 0, 2, 3, since the syllable folds to two code points.
FoldedText::FoldedText(std::string_view text) : text_(text) {
    starts_.reserve(text.size() + 1);
    foldedStarts_.reserve(text.size() + 1);
    folded_.reserve(text.size());
    forEachCharacter(text, [&](std::size_t begin, std::size_t end) {
        starts_.push_back(begin);
        foldedStarts_.push_back(folded_.size());
        appendFolded(folded_, text.substr(begin, end - begin));
    });
    // The closing entries hold the total lengths, so the last character has an end to subtract
    // from and a match may finish at the end of the text.
    starts_.push_back(text.size());
    foldedStarts_.push_back(folded_.size());
}

// `index` must be below the number of characters, as the entry after it is read too.
std::string_view FoldedText::character(std::size_t index) const {
    return text_.substr(starts_[index], starts_[index + 1] - starts_[index]);
}

std::optional<std::size_t> FoldedText::characterAtFolded(std::size_t foldedPosition) const {
    // The binary search relies on foldedStarts_ being in ascending order. A position inside a
    // character's folded form is not in the table and gives nothing; the total length gives the
    // index just past the last character.
    const auto found = std::lower_bound(foldedStarts_.begin(), foldedStarts_.end(), foldedPosition);
    if (found == foldedStarts_.end() || *found != foldedPosition) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - foldedStarts_.begin());
}

// Returns the index of the character after the match, not its length. Nothing also comes back when
// the pattern fits but stops in the middle of a character.
std::optional<std::size_t> FoldedText::matchAt(std::size_t index, std::u32string_view foldedPattern) const {
    if (foldedPattern.empty() || !foldedFrom(index).starts_with(foldedPattern)) {
        return std::nullopt;
    }
    return characterAtFolded(foldedStarts_[index] + foldedPattern.size());
}

std::optional<std::size_t> matchEnd(std::string_view text, std::size_t position, std::string_view pattern) {
    const FoldedText foldedText(text);
    const auto start = std::lower_bound(foldedText.offsets().begin(), foldedText.offsets().end(), position);
    // `position` has to fall exactly on a listed offset; one inside a multi-byte character finds
    // no match.
    if (start == foldedText.offsets().end() || *start != position) {
        return std::nullopt;
    }
    const auto end =
        foldedText.matchAt(static_cast<std::size_t>(start - foldedText.offsets().begin()), folded(pattern));
    if (!end) {
        return std::nullopt;
    }
    // matchAt counts in characters, so its result is turned back into an offset before it is
    // returned.
    return foldedText.offset(*end);
}

} // namespace wordlark::Text
