// A body of the Anthropic Messages API, read as the answer to a call, as the error of a refused call and
// as a log line.

#include "summary/summary_wire.h"
#include "summary_check.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = fuzz::bytes(data, size);
    for (const int status : {200, 400, 401, 429, 529}) {
        fuzz::requireDeliverable(SummaryWire::outcome(status, body));
    }
    SummaryWire::isCreditExhausted(body);
    fuzz::requireLoggable(SummaryWire::loggedBody(body), body);
    fuzz::require(fuzz::isValidUtf8(SummaryWire::statusLogMessage(400, body)), "a log line is valid UTF-8");
    return 0;
}
