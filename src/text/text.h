#pragma once

// Unicode helpers over ICU shared by the rules. Strings are UTF-8; positions are byte offsets.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::Text {

// User-perceived characters (extended grapheme clusters), in order, as views into `text`.
std::vector<std::string_view> characters(std::string_view text);
std::size_t characterCount(std::string_view text);

// A character is a letter when its first code point has the Alphabetic property.
bool isLetter(std::string_view character);
// U+000A to U+000D, U+0085, U+2028 or U+2029 as the first code point.
bool isNewline(std::string_view character);

// Removes white space and newline characters from both ends.
std::string_view trimmed(std::string_view text);

// Case-insensitive equality without locale; canonically equivalent strings are equal.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// Case-insensitive containment: case folding and canonical equivalence only, so full-width letters, kana
// and compatibility characters stay apart from their plain forms. A match starts and ends on character
// boundaries.
bool localizedContainsIgnoringCase(std::string_view text, std::string_view query);

// Invalid UTF-8 sequences become U+FFFD; valid text comes back unchanged.
std::string validUtf8(std::string_view bytes);

// The caseless, canonically decomposed form of a text, character by character: patterns are matched
// against it at any character without folding the text again for every pattern.
class FoldedText {
public:
    explicit FoldedText(std::string_view text);

    std::string_view text() const { return text_; }
    // Number of characters.
    std::size_t size() const { return starts_.size() - 1; }
    std::string_view character(std::size_t index) const;
    // Byte offset of each character in the text, followed by the text's length.
    const std::vector<std::size_t>& offsets() const { return starts_; }
    std::size_t offset(std::size_t index) const { return starts_[index]; }
    // Folded code points of character `index` and of everything from it to the end of the text.
    std::u32string_view foldedCharacter(std::size_t index) const {
        return std::u32string_view(folded_).substr(foldedStarts_[index],
                                                   foldedStarts_[index + 1] - foldedStarts_[index]);
    }
    std::u32string_view foldedFrom(std::size_t index) const {
        return std::u32string_view(folded_).substr(foldedStarts_[index]);
    }
    // The index of the character that starts at a folded position, if one does.
    std::optional<std::size_t> characterAtFolded(std::size_t foldedPosition) const;
    std::size_t foldedOffset(std::size_t index) const { return foldedStarts_[index]; }

    // When the folded pattern matches at character `index` and ends on a character boundary, the index of the
    // character after the match.
    std::optional<std::size_t> matchAt(std::size_t index, std::u32string_view foldedPattern) const;

private:
    std::string_view text_;
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> foldedStarts_;
    std::u32string folded_;
};

// The caseless, canonically decomposed form of a whole text.
std::u32string folded(std::string_view text);

// Where an anchored, case-insensitive, canonically equivalent match of `pattern` at byte offset `position`
// of `text` ends, as a byte offset; nothing when it does not match there.
std::optional<std::size_t> matchEnd(std::string_view text, std::size_t position, std::string_view pattern);

} // namespace wordlark::Text
