/*
 * Lets GoogleTest show an outcome by the name of its kind, with the text added for a summary.
 */
#pragma once

#include "summary/summary_types.h"

#include <array>
#include <ostream>

namespace wordlark {

// Readable outcomes in test failure messages.
inline void PrintTo(const SummaryOutcome& outcome, std::ostream* out) {
    // Indexed by the numeric value of Kind, so the order must match the enum.
    constexpr std::array names{"summary",      "refused", "keyRejected", "outOfCredit",
                               "noClaudeCode", "noCodex", "busy",        "failed"};
    *out << names[static_cast<std::size_t>(outcome.kind)];
    if (outcome.kind == SummaryOutcome::Kind::summary) {
        *out << "(\"" << outcome.text << "\")";
    }
}

} // namespace wordlark
