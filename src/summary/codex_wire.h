#pragma once

// The Codex agent's side of a polishing run: the quoting of configuration values and the reading of its
// JSON Lines event stream into an outcome.

#include "summary/summary_types.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace wordlark::CodexWire {

// A double-quoted string for the agent's configuration syntax: backslashes doubled, double quotes escaped.
std::string quoted(std::string_view text);

// `status` is the agent's exit status, `output` everything it wrote to standard output.
SummaryOutcome outcome(int status, std::string_view output);

// Log line for a run that did not give a polished text.
std::string failureLogMessage(int status, std::size_t byteCount);

} // namespace wordlark::CodexWire
