/*
 * Chooses terminal delivery by looking up the frontmost identifier; the submit flag only picks
 * between the two ways of pasting.
 */
#include "paste/terminal_paste_rule.h"

#include <algorithm>

namespace wordlark::TerminalPasteRules {

bool isTerminal(const std::optional<std::string>& identifier) {
    // The identifier is tested first because the search dereferences it; an absent one is no
    // terminal.
    return identifier && std::ranges::find(terminals, *identifier) != terminals.end();
}

std::optional<TerminalPasteRule> rule(bool enabled, const std::optional<std::string>& bundleIdentifier,
                                      bool submit) {
    if (!enabled || !isTerminal(bundleIdentifier)) {
        return std::nullopt;
    }
    return submit ? TerminalPasteRule::pasteAndSubmit : TerminalPasteRule::pasteOnly;
}

} // namespace wordlark::TerminalPasteRules
