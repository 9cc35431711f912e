#pragma once

#include "platform/log.h"

#include <string>
#include <vector>

namespace wordlark::fakes {

// Keeps every line so tests can check what was logged, and that nothing secret was.
class FakeLog final : public Log {
public:
    struct Line {
        std::string category;
        LogLevel level;
        std::string message;
        bool operator==(const Line&) const = default;
    };

    void write(std::string_view category, LogLevel level, std::string_view message) override {
        lines.push_back({std::string(category), level, std::string(message)});
    }

    // The messages of one category, in order.
    std::vector<std::string> messages(std::string_view category) const {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            if (line.category == category) {
                found.push_back(line.message);
            }
        }
        return found;
    }

    std::vector<Line> errors() const {
        std::vector<Line> found;
        for (const auto& line : lines) {
            if (line.level == LogLevel::error) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::vector<Line> lines;
};

} // namespace wordlark::fakes
