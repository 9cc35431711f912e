#pragma once

#include "summary/summary_request.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::SummaryInstructions {

// At most this many vocabulary terms are listed, the first ones given.
inline constexpr std::size_t termLimit = 300;

// The fixed Korean instructions, without any vocabulary.
std::string_view base();

// The base instructions, followed by a vocabulary block when there are terms to list. Terms the block could
// not carry intact (blank, or holding a comma, an angle bracket or a line break) are left out.
std::string system(const std::vector<std::string>& terms);

// The transcript between tags, then the second transcript between its own tags when there is one; the texts
// go in unchanged.
std::string userMessage(const SummaryRequest& request);

} // namespace wordlark::SummaryInstructions
