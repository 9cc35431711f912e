#pragma once

#include "summary/summary_types.h"

#include <set>
#include <string>

namespace wordlark {

// The providers whose command-line agent is installed for this user: claude when the Claude Code
// executable is found, chatGPT when the Codex executable is found, searched from the user's home folder.
std::set<SummaryProvider> installedAgents();

} // namespace wordlark
