// The Codex agent's JSON Lines event stream, after a clean exit and after a failed one.

#include "summary/codex_wire.h"
#include "summary_check.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::requireAgentOutcomes(CodexWire::outcome, fuzz::bytes(data, size));
    return 0;
}
