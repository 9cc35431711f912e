#pragma once

// The JSON result that the Claude Code agent prints in one-shot mode, read into an outcome.

#include "summary/summary_types.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace wordlark::SubscriptionWire {

// `status` is the agent's exit status, `output` everything it wrote to standard output.
SummaryOutcome outcome(int status, std::string_view output);

// Log line for a run that did not give a polished text.
std::string failureLogMessage(int status, std::size_t byteCount);

} // namespace wordlark::SubscriptionWire
