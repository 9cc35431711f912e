#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace wordlark {

// The system clipboard with a count that grows at every change, whoever made it, so that a caller can tell
// whether the clipboard still holds what it wrote. Our own text taken back by a clipboard manager is no
// change.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    // Replaces the contents with `text`; the change count of this write, none when the write failed.
    virtual std::optional<std::int64_t> clearAndWrite(const QString& text) = 0;
    // The count as it stands now. Finding out may mean asking the program that owns the clipboard, which is
    // given about a second: no answer by then counts as a change. The caller's thread never waits for it.
    virtual QCoro::Task<std::int64_t> changeCount() = 0;
};

} // namespace wordlark
