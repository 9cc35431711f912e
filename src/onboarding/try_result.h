#pragma once

#include <string>

namespace wordlark {

// What the try-it step shows after a dictation: the delivered text (and whether it was polished), or the
// message of the problem that stopped it.
struct TryResult {
    enum class Kind { text, problem };

    Kind kind = Kind::problem;
    std::string content;
    bool summarized = false;

    static TryResult text(std::string delivered, bool summarized) {
        return {Kind::text, std::move(delivered), summarized};
    }
    static TryResult problem(std::string message) { return {Kind::problem, std::move(message), false}; }

    bool operator==(const TryResult&) const = default;
};

} // namespace wordlark
