#pragma once

#include "platform/pasteboard.h"

namespace wordlark::fakes {

// A clipboard whose writes can be made to fail and whose change count other programs can bump
// (`copyElsewhere`).
class FakePasteboard final : public Pasteboard {
public:
    std::optional<std::int64_t> clearAndWrite(const QString& written) override {
        if (failWrites) {
            return std::nullopt;
        }
        text = written;
        return ++count;
    }
    QCoro::Task<std::int64_t> changeCount() override { co_return count; }

    void copyElsewhere(const QString& copied) {
        text = copied;
        ++count;
    }

    QString text;
    std::int64_t count = 0;
    bool failWrites = false;
};

} // namespace wordlark::fakes
