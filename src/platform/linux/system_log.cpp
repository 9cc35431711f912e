#include "platform/app_identifier.h"
#include "platform/linux/system.h"
#include "platform/log.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace wordlark {

namespace {

void appendHex(std::string& out, unsigned char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

// Messages carry outside text (an API's answer, a recogniser's error output). Its control characters are
// written as escapes: a line break would start a record of its own, and a "<n>" after it would set that
// record's priority.
std::string escaped(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        const unsigned char next = i + 1 < message.size() ? static_cast<unsigned char>(message[i + 1]) : 0;
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            appendHex(out, byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // The C1 controls, U+0080 to U+009F, NEL among them.
            out += "\\u00";
            appendHex(out, next);
            ++i;
        } else {
            out += message[i];
        }
    }
    return out;
}

// Writes one line per message to standard error. Under systemd (JOURNAL_STREAM set) the journal reads a
// leading "<n>" as the syslog priority, so the levels survive without linking the journal's library.
class StderrLog final : public Log {
public:
    StderrLog() : journal_(std::getenv("JOURNAL_STREAM") != nullptr) {}

    void write(std::string_view category, LogLevel level, std::string_view message) override {
        std::string line;
        if (journal_) {
            line += level == LogLevel::error ? "<3>" : "<5>";
        } else {
            line += appIdentifier;
            line += level == LogLevel::error ? " error " : " ";
        }
        line += '[';
        line += category;
        line += "] ";
        line += escaped(message);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }

private:
    bool journal_;
};

} // namespace

std::unique_ptr<Log> makeSystemLog() {
    return std::make_unique<StderrLog>();
}

void survivePipesWithoutReader() {
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace wordlark
