// A body of the OpenAI Responses API, read as the answer to a call, as the error of a refused call and as
// a log line.

#include "summary/openai_wire.h"
#include "summary_check.h"

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = fuzz::bytes(data, size);
    for (const int status : {200, 401, 429, 503}) {
        fuzz::requireDeliverable(OpenAIWire::outcome(status, body));
    }
    OpenAIWire::isQuotaExhausted(body);
    fuzz::require(fuzz::isValidUtf8(OpenAIWire::statusLogMessage(400, body)), "a log line is valid UTF-8");
    return 0;
}
