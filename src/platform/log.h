#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace wordlark {

// "Default" marks milestones, "error" failures.
enum class LogLevel { standard, error };

// The system log: every line carries the application identifier as subsystem and a component's category.
class Log {
public:
    virtual ~Log() = default;
    virtual void write(std::string_view category, LogLevel level, std::string_view message) = 0;
};

// What one component keeps: the log and its own category.
class Logger {
public:
    Logger(Log& log, std::string category) : log_(&log), category_(std::move(category)) {}

    void standard(std::string_view message) const { log_->write(category_, LogLevel::standard, message); }
    void error(std::string_view message) const { log_->write(category_, LogLevel::error, message); }

private:
    Log* log_;
    std::string category_;
};

} // namespace wordlark
