#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wordlark {

struct VocabularyEntry {
    std::string term;
    std::vector<std::string> heardAs;

    bool operator==(const VocabularyEntry&) const = default;
};

enum class VocabularyRejection { blank, duplicate, clash, unusable };

namespace Vocabulary {

// Only the first entries' terms go to the recogniser and the polisher.
inline constexpr std::size_t contextTermLimit = 300;

// Endings that may follow a heard-as form, longest first.
inline constexpr std::array<std::string_view, 38> particles = {
    "입니다", "이라는", "이라고", "야말로", "이에요", "이었어", "으로", "이랑", "한테", "에게",
    "에서",   "까지",   "처럼",   "보다",   "이나",   "이야",   "라고", "라는", "하고", "인데",
    "예요",   "였어",   "은",     "는",     "이",     "가",     "을",   "를",   "에",   "의",
    "로",     "와",     "과",     "랑",     "도",     "만",     "야",   "면"};

const std::vector<VocabularyEntry>& defaults();

// The new list with the entry first, or why the entry was refused. `heardAs` holds forms separated by commas.
std::variant<std::vector<VocabularyEntry>, VocabularyRejection>
add(std::string_view term, std::string_view heardAs, const std::vector<VocabularyEntry>& entries);

// Drops the entries whose term is exactly `term`.
std::vector<VocabularyEntry> remove(std::string_view term, const std::vector<VocabularyEntry>& entries);

// Merges the built-in entries back in without dropping or reordering the user's own.
std::vector<VocabularyEntry> restoreDefaults(const std::vector<VocabularyEntry>& entries);

// Replaces heard-as forms with their terms where they stand as words of their own.
std::string correct(std::string_view text, const std::vector<VocabularyEntry>& entries);

std::vector<std::string> contextTerms(const std::vector<VocabularyEntry>& entries);

} // namespace Vocabulary

} // namespace wordlark
