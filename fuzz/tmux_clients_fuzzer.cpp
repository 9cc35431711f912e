// The answer of tmux list-clients: the pane found must be one whole pane field of the answer, since it
// becomes the target of the paste.

#include "fuzz_check.h"
#include "paste/tmux_wire.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view output = fuzz::bytes(data, size);
    const std::optional<std::string> pane = TmuxWire::activePane(output);
    if (pane) {
        fuzz::require(pane->starts_with('%'), "a pane id starts with %");
        fuzz::require(pane->find_first_of("\t\n") == std::string::npos, "a pane id is one field");
        fuzz::require(output.find("\t" + *pane) != std::string_view::npos, "a pane id comes from the answer");
    }
    return 0;
}
