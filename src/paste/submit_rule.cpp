/*
 * Combines the conditions for pressing Enter, each of which can only veto it.
 */
#include "paste/submit_rule.h"

#include <algorithm>

namespace wordlark::SubmitRule {

bool shouldSubmit(bool pasted, bool submit, const std::optional<std::string>& bundleIdentifier,
                  const std::vector<std::string>& apps, const std::optional<std::string>& role) {
    // Without an identifier there is nothing to find in the list, so an unidentified application
    // gets no Enter.
    if (!pasted || !submit || !bundleIdentifier || std::ranges::find(apps, *bundleIdentifier) == apps.end()) {
        return false;
    }
    return !role || std::ranges::find(nonTextRoles, *role) == nonTextRoles.end();
}

} // namespace wordlark::SubmitRule
