// What the Claude Code agent prints in one-shot mode, after a clean exit and after a failed one.

#include "summary/subscription_wire.h"
#include "summary_check.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view output = fuzz::bytes(data, size);
    const SummaryOutcome clean = SubscriptionWire::outcome(0, output);
    fuzz::requireDeliverable(clean);
    const SummaryOutcome failed = SubscriptionWire::outcome(1, output);
    fuzz::requireDeliverable(failed);
    fuzz::require(failed.kind != SummaryOutcome::Kind::summary, "a failed run gives no polished text");
    return 0;
}
