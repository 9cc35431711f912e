// What the Claude Code agent prints in one-shot mode, after a clean exit and after a failed one.

#include "summary/subscription_wire.h"
#include "summary_check.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::requireAgentOutcomes(SubscriptionWire::outcome, fuzz::bytes(data, size));
    return 0;
}
