#include "paste/terminal_paste_rule.h"

#include <algorithm>

namespace wordlark::TerminalPasteRules {

std::optional<TerminalPasteRule> rule(bool enabled, const std::optional<std::string>& bundleIdentifier,
                                      bool submit) {
    if (!enabled || !bundleIdentifier || std::ranges::find(terminals, *bundleIdentifier) == terminals.end()) {
        return std::nullopt;
    }
    return submit ? TerminalPasteRule::pasteAndSubmit : TerminalPasteRule::pasteOnly;
}

} // namespace wordlark::TerminalPasteRules
