#include "paste/paste_rule.h"

namespace wordlark::PasteRules {

namespace {

bool sameApplication(const FrontmostApp& front, const FrontmostApp& started) {
    if (front.processIdentifier || started.processIdentifier) {
        return front.processIdentifier == started.processIdentifier;
    }
    return front.bundleIdentifier && front.bundleIdentifier == started.bundleIdentifier;
}

} // namespace

PasteRule rule(const Inputs& inputs) {
    const auto& front = inputs.frontmost;
    // Two absent identifiers count as equal: an unidentified front app may well be this program.
    const bool ownInFront = front && front->bundleIdentifier == inputs.ownIdentifier;
    if (!inputs.startedInApp || !front || !inputs.copied || ownInFront || !inputs.autoPaste ||
        !sameApplication(*front, *inputs.startedInApp)) {
        return PasteRule::copyOnly;
    }
    return inputs.trusted ? PasteRule::paste : PasteRule::needsPermission;
}

} // namespace wordlark::PasteRules
