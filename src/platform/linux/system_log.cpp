#include "platform/app_identifier.h"
#include "platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace wordlark {

namespace {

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
        line += message;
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

} // namespace wordlark
