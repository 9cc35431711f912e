#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace wordlark {

// The system clipboard with a count that grows at every change, whoever made it, so that a caller can tell
// whether the clipboard still holds what it wrote. Our own text taken back by a clipboard manager is no
// change.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    // Replaces the contents with `text`; the change count of this write, none when the write failed.
    virtual std::optional<std::int64_t> clearAndWrite(const QString& text) = 0;
    virtual std::int64_t changeCount() const = 0;
};

} // namespace wordlark
