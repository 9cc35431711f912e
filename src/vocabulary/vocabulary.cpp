/*
 * Edits a list of terms with their heard-as forms and uses it to put the terms back into
 * recognised text. The editing functions take a list and return a new one, leaving the caller's
 * untouched. Correction builds a temporary index of the folded forms, walks the text once from
 * left to right, and accepts a form only where a word starts and what follows it is nothing or a
 * chain of particles. Comparisons of terms and forms ignore case, except in removal. The built-in
 * list and the folded particles are built on first use and then shared.
 */
#include "vocabulary/vocabulary.h"

#include "text/text.h"

#include <algorithm>
#include <optional>

namespace wordlark::Vocabulary {

namespace {

// Takes one character as text, because a character can span several bytes.
bool isUnusableInTerm(std::string_view character) {
    return character == "," || character == "<" || character == ">" || Text::isNewline(character);
}

bool sameIgnoringCaseAsAny(std::string_view text, const std::vector<std::string>& strings) {
    return std::any_of(strings.begin(), strings.end(),
                       [&](const std::string& other) { return Text::equalIgnoringCase(text, other); });
}

// Terms and forms in one flat list, because a string may serve only once across both: add() tests
// new strings against it, and restoreDefaults() starts its set of used strings from it.
std::vector<std::string> allStrings(const std::vector<VocabularyEntry>& entries) {
    std::vector<std::string> strings;
    for (const auto& entry : entries) {
        strings.push_back(entry.term);
        strings.insert(strings.end(), entry.heardAs.begin(), entry.heardAs.end());
    }
    return strings;
}

// Appends the forms not yet used, marking each appended form as used.
void appendUnused(std::vector<std::string>& into, const std::vector<std::string>& forms,
                  std::vector<std::string>& used) {
    for (const auto& form : forms) {
        if (!sameIgnoringCaseAsAny(form, used)) {
            into.push_back(form);
            used.push_back(form);
        }
    }
}

// `term` points into the entries the index was built from, so that vector must outlive the index
// and stay unchanged meanwhile. `folded` is what gets matched; `length` only decides the rank.
struct Candidate {
    std::u32string folded;
    std::size_t length; // in characters, before folding
    const std::string* term;
};

// Candidates in the order they are tried, plus an index of them sorted by folded form, which lets each
// position find every candidate that matches there with a few binary searches instead of trying them all.
class CandidateIndex {
public:
    explicit CandidateIndex(const std::vector<VocabularyEntry>& entries) {
        for (const auto& entry : entries) {
            for (const auto& form : entry.heardAs) {
                // An empty form would match at any position with length zero, and correct() could
                // then replace without moving forward.
                if (!form.empty()) {
                    const Text::FoldedText folded(form);
                    candidates_.push_back({std::u32string(folded.foldedFrom(0)), folded.size(), &entry.term});
                }
            }
        }
        // Longer forms first; equal lengths keep list order, so earlier entries win.
        std::stable_sort(candidates_.begin(), candidates_.end(),
                         [](const Candidate& a, const Candidate& b) { return a.length > b.length; });
        byForm_.resize(candidates_.size());
        for (std::size_t rank = 0; rank < byForm_.size(); ++rank) {
            byForm_[rank] = rank;
        }
        // Holds ranks, not candidates, so the order of trial in `candidates_` stays intact. Equal
        // folded forms are ordered by rank, so the preferred one is reported first.
        std::sort(byForm_.begin(), byForm_.end(), [&](std::size_t a, std::size_t b) {
            return candidates_[a].folded != candidates_[b].folded
                       ? candidates_[a].folded < candidates_[b].folded
                       : a < b;
        });
    }

    bool empty() const { return candidates_.empty(); }
    const Candidate& operator[](std::size_t rank) const { return candidates_[rank]; }

    // Calls `found(rank, foldedLength)` for every candidate whose folded form is a prefix of `folded`.
    template <typename Found>
    void prefixesOf(std::u32string_view folded, Found&& found) const {
        // [low, high) holds the forms that agree with the text on its first `depth` code points.
        // With forms "ab", "abc" and "b" and the text "abd", the range shrinks to the two forms in
        // "a", then keeps both for "b", reports "ab" at depth 2, and becomes empty at "d".
        auto low = byForm_.begin();
        auto high = byForm_.end();
        for (std::size_t depth = 0; low != high; ++depth) {
            // Forms of exactly this length equal the first `depth` code points and sort before longer ones.
            while (low != high && candidates_[*low].folded.size() == depth) {
                found(*low, depth);
                ++low;
            }
            // The text is used up, and the forms still in the range are longer than it.
            if (depth == folded.size()) {
                return;
            }
            // The loop above has passed the forms of length `depth`, so those left have a code
            // point at this index and the lookups below stay in bounds.
            const char32_t next = folded[depth];
            low = std::lower_bound(low, high, next, [&](std::size_t rank, char32_t c) {
                return candidates_[rank].folded[depth] < c;
            });
            high = std::upper_bound(low, high, next, [&](char32_t c, std::size_t rank) {
                return c < candidates_[rank].folded[depth];
            });
        }
    }

private:
    std::vector<Candidate> candidates_;
    std::vector<std::size_t> byForm_;
};

const std::vector<std::u32string>& foldedParticles() {
    // Folded like the text, since splitsIntoParticles() compares code point by code point. The
    // order of `particles`, longest first, is kept.
    static const std::vector<std::u32string> folded = [] {
        std::vector<std::u32string> result;
        for (std::string_view particle : particles) {
            result.push_back(Text::folded(particle));
        }
        return result;
    }();
    return folded;
}

// True when the text splits completely into one to three particles.
bool splitsIntoParticles(std::u32string_view rest, int used) {
    for (const auto& particle : foldedParticles()) {
        if (rest.starts_with(particle)) {
            if (rest.size() == particle.size()) {
                return true;
            }
            // `used` counts the particles already taken. At 2 the current particle must finish the
            // text, which limits a chain to three. When a particle leaves a rest that can't be
            // split, the loop goes on to the other ones. "에서는" takes "에서" first, and the rest "는"
            // is itself a particle.
            if (used < 2 && splitsIntoParticles(rest.substr(particle.size()), used + 1)) {
                return true;
            }
        }
    }
    return false;
}

// Three particles of at most three characters each: a longer run of letters can never be split.
constexpr std::size_t longestTail = 9;

// The run of letters from character `end` must be empty or made of particles.
bool tailIsAcceptable(const Text::FoldedText& text, std::size_t end) {
    std::size_t stop = end;
    while (stop < text.size() && Text::isLetter(text.character(stop))) {
        // The ninth letter still passes and the tenth ends the scan, so a long word costs no more
        // than ten steps.
        if (++stop - end > longestTail) {
            return false;
        }
    }
    // The form ends the text or is followed by something other than a letter, so it stands as a
    // whole word.
    if (stop == end) {
        return true;
    }
    // Folding can change the number of code points, so the tail is cut by folded offsets and not
    // by the character count.
    const std::u32string_view tail =
        text.foldedFrom(end).substr(0, text.foldedOffset(stop) - text.foldedOffset(end));
    return splitsIntoParticles(tail, 0);
}

} // namespace

const std::vector<VocabularyEntry>& defaults() {
    // Entries without forms give correct() nothing to replace, but their terms still reach
    // contextTerms(). The order matters there and in restoreDefaults(), which appends missing
    // entries in this order.
    static const std::vector<VocabularyEntry> entries = {
        {"Claude Code", {"클로드 코드"}},
        {"Claude", {"클로드"}},
        {"Haiku", {"하이 쿠", "하이쿠", "하이코"}},
        {"Sonnet", {"소네씨", "소네트", "소넷"}},
        {"Opus", {"오퍼스"}},
        {"GPT", {"지피티"}},
        {"Gemini", {"제미나이"}},
        {"LLM", {"엘엘엠"}},
        {"MCP", {"엠씨피"}},
        {"프롬프트", {}},
        {"시스템 프롬프트", {}},
        {"컨텍스트", {"콘텍스트"}},
        {"토큰", {}},
        {"에이전트", {}},
        {"서브에이전트", {"서브 에이전트"}},
        {"API", {"에이피아이"}},
        {"PR", {"피알"}},
        {"풀 리퀘스트", {"풀리퀘스트"}},
        {"GitHub", {"깃 허브", "깃허브", "기타부", "기터브"}},
        {"브랜치", {"브렌치"}},
        {"커밋", {}},
        {"머지", {}},
        {"리팩터링", {"리.펙터링", "리펙터링", "리팩토링", "리펙토링"}},
        {"디버깅", {}},
        {"타임아웃", {"타임 아웃", "타임 웃"}},
        {"엔드포인트", {"엔드 포인트"}},
        {"JSON", {}},
        {"Swift", {"스위프트"}},
        {"TypeScript", {"타입 스크립트", "타입스크립트"}},
        {"JavaScript", {"자바 스크립트", "자바스크립트"}},
        {"Python", {"파이썬"}},
        {"React", {"리액트"}},
        {"Next.js", {"넥스트제이에스", "넥스트 JS", "next js"}},
        {"배포", {}},
        {"스크립트", {}},
        {"린트", {}},
        {"캐시", {}},
        {"스키마", {}},
        {"마이그레이션", {}},
        {"데이터베이스", {"데이타베이스"}},
        {"쿼리", {}},
        {"컴포넌트", {}},
        {"키체인", {"키 체인"}},
        {"CI", {}},
        {"테스트 코드", {}},
        {"코드 리뷰", {}},
        {"마크다운", {"마크 다운"}},
    };
    return entries;
}

// The checks run in the order blank, unusable, duplicate, clash, and the first that fails names
// the rejection. The new entry goes to the front, so its term falls within the limit of
// contextTerms() however long the list is.
std::variant<std::vector<VocabularyEntry>, VocabularyRejection>
add(std::string_view term, std::string_view heardAs, const std::vector<VocabularyEntry>& entries) {
    const std::string_view trimmedTerm = Text::trimmed(term);
    if (trimmedTerm.empty()) {
        return VocabularyRejection::blank;
    }
    const auto characters = Text::characters(trimmedTerm);
    if (std::any_of(characters.begin(), characters.end(), isUnusableInTerm)) {
        return VocabularyRejection::unusable;
    }
    if (std::any_of(entries.begin(), entries.end(), [&](const VocabularyEntry& entry) {
            return Text::equalIgnoringCase(trimmedTerm, entry.term);
        })) {
        return VocabularyRejection::duplicate;
    }
    std::vector<std::string> forms;
    // A missing comma counts as one at the end of the string, and the step past it ends the loop.
    // "ab, ,c" gives the pieces "ab", "" and "c", of which the blank one is dropped. Empty input
    // gives a single blank piece and so no forms.
    for (std::size_t start = 0; start <= heardAs.size();) {
        const std::size_t comma = std::min(heardAs.find(',', start), heardAs.size());
        const std::string_view piece = Text::trimmed(heardAs.substr(start, comma - start));
        // A form that differs from the term only in case is left out and does not cause a
        // rejection.
        if (!piece.empty() && !Text::equalIgnoringCase(piece, trimmedTerm)) {
            forms.emplace_back(piece);
        }
        start = comma + 1;
    }
    const std::vector<std::string> existing = allStrings(entries);
    // Equal terms were already refused as duplicates, so the term can only meet another entry's
    // heard-as form here. The new forms are tested against both terms and forms.
    if (sameIgnoringCaseAsAny(trimmedTerm, existing) ||
        std::any_of(forms.begin(), forms.end(),
                    [&](const std::string& form) { return sameIgnoringCaseAsAny(form, existing); })) {
        return VocabularyRejection::clash;
    }
    std::vector<VocabularyEntry> result;
    result.reserve(entries.size() + 1);
    result.push_back({std::string(trimmedTerm), std::move(forms)});
    result.insert(result.end(), entries.begin(), entries.end());
    return result;
}

std::vector<VocabularyEntry> remove(std::string_view term, const std::vector<VocabularyEntry>& entries) {
    std::vector<VocabularyEntry> result;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(result),
                 [&](const VocabularyEntry& entry) { return entry.term != term; });
    return result;
}

std::vector<VocabularyEntry> restoreDefaults(const std::vector<VocabularyEntry>& entries) {
    // Starting with the user's own strings keeps a built-in form from being added when it already
    // belongs somewhere. If the user's list has "클로드" under another term and no "Claude" entry,
    // "Claude" comes back without that form.
    std::vector<std::string> used = allStrings(entries);
    std::vector<VocabularyEntry> result = entries;
    for (auto& entry : result) {
        const auto& builtIn = defaults();
        const auto match =
            std::find_if(builtIn.begin(), builtIn.end(), [&](const VocabularyEntry& candidate) {
                return Text::equalIgnoringCase(candidate.term, entry.term);
            });
        // The user's spelling of the term and the order of their forms stay; missing built-in
        // forms go after them.
        if (match != builtIn.end()) {
            appendUnused(entry.heardAs, match->heardAs, used);
        }
    }
    for (const auto& builtIn : defaults()) {
        const bool present = std::any_of(entries.begin(), entries.end(), [&](const VocabularyEntry& entry) {
            return Text::equalIgnoringCase(entry.term, builtIn.term);
        });
        if (!present) {
            VocabularyEntry restored{builtIn.term, {}};
            appendUnused(restored.heardAs, builtIn.heardAs, used);
            result.push_back(std::move(restored));
        }
    }
    return result;
}

std::string correct(std::string_view text, const std::vector<VocabularyEntry>& entries) {
    const CandidateIndex candidates(entries);
    if (candidates.empty() || text.empty()) {
        return std::string(text);
    }
    // Positions below count characters of this folded text, while matching works on folded
    // offsets; the two are converted where they meet.
    const Text::FoldedText folded(text);
    std::string output;
    output.reserve(text.size());
    std::size_t position = 0;
    while (position < folded.size()) {
        // A form right after a letter is part of a longer word and is never replaced.
        std::optional<std::size_t> best;
        std::size_t bestEnd = 0;
        if (position == 0 || !Text::isLetter(folded.character(position - 1))) {
            const std::size_t foldedStart = folded.foldedOffset(position);
            candidates.prefixesOf(folded.foldedFrom(position),
                                  [&](std::size_t rank, std::size_t foldedLength) {
                                      // Matches arrive by folded length and not by rank, so ranks
                                      // are compared here. In "클로드 코드를" both "클로드" and "클로드 코드"
                                      // match, and the longer form wins through its lower rank. A
                                      // form whose tail fails never becomes `best`, which leaves
                                      // room for a shorter one.
                                      if (best && *best < rank) {
                                          return;
                                      }
                                      // The match counts only if its folded end maps back to a
                                      // character, because the copying below moves by characters.
                                      const auto end = folded.characterAtFolded(foldedStart + foldedLength);
                                      if (end && tailIsAcceptable(folded, *end)) {
                                          best = rank;
                                          bestEnd = *end;
                                      }
                                  });
        }
        if (best) {
            // Only the form is replaced. The tail is copied by the following rounds, so "클로드로"
            // becomes "Claude로". The inserted term is not searched again.
            output += *candidates[*best].term;
            position = bestEnd;
        } else {
            output += folded.character(position);
            ++position;
        }
    }
    return output;
}

std::vector<std::string> contextTerms(const std::vector<VocabularyEntry>& entries) {
    std::vector<std::string> terms;
    // Takes terms from the front of the list, so its order decides which are left out beyond the
    // limit. Heard-as forms are not included.
    const std::size_t count = std::min(entries.size(), contextTermLimit);
    terms.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        terms.push_back(entries[i].term);
    }
    return terms;
}

} // namespace wordlark::Vocabulary
