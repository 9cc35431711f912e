// The Codex agent's JSON Lines event stream, after a clean exit and after a failed one.

#include "summary/codex_wire.h"
#include "summary_check.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view output = fuzz::bytes(data, size);
    const SummaryOutcome clean = CodexWire::outcome(0, output);
    fuzz::requireDeliverable(clean);
    const SummaryOutcome failed = CodexWire::outcome(1, output);
    fuzz::requireDeliverable(failed);
    fuzz::require(failed.kind != SummaryOutcome::Kind::summary, "a failed run gives no polished text");
    return 0;
}
