#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wordlark {

// A UUID kept in its canonical form: 36 characters, upper-case hex digits in groups of 8-4-4-4-12.
class Uuid {
public:
    // The nil UUID (all zero).
    Uuid();

    // Accepts the hyphenated form in either case; anything else gives nothing.
    static std::optional<Uuid> parse(std::string_view text);

    const std::string& string() const { return text_; }

    bool operator==(const Uuid&) const = default;

private:
    explicit Uuid(std::string canonical) : text_(std::move(canonical)) {}

    std::string text_;
};

} // namespace wordlark
