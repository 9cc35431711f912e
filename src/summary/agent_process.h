#pragma once

// One run of a command-line agent as a child process: the shared procedure of both subscription routes.

#include "summary/claude_code_summarizer.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace wordlark {

// The child could not be started, or its standard input or output failed.
class AgentFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AgentLaunch {
    QString executable;
    std::vector<std::string> arguments;
    // The child's whole environment; nothing is inherited.
    std::map<std::string, std::string> environment;
    QString directory;
    QByteArray input;
};

struct AgentLimits {
    // After this the child is asked to stop (SIGTERM)...
    std::chrono::milliseconds watchdog{40'000};
    // ...and after this much more it is killed, so that a child ignoring SIGTERM cannot hold the dictation.
    std::chrono::milliseconds killGrace{3'000};
};

struct AgentResult {
    int status = 0;
    QByteArray output;
};

// Where the agents are looked for, what they inherit and how long they may run.
struct AgentSettings {
    std::string home;
    // The program's own environment, from which each agent's is made.
    std::map<std::string, std::string> environment;
    AgentSearch::IsExecutable isExecutable;
    // The private folder in which runs work; throws when there is none.
    std::function<std::filesystem::path()> temporaryFolder;
    AgentLimits limits;

    // This user's home, environment, file system and temporary folder.
    static AgentSettings system();
};

// Starts the child with its arguments as a list (no shell), writes `input` to its standard input and closes
// it, and gives the exit status with everything written to standard output once the child has ended. A
// child stopped by a signal gives the signal's number as status. Standard error is discarded. Throws
// AgentFailure, also when the child ended before all of `input` could be written.
QCoro::Task<AgentResult> runAgent(AgentLaunch launch, AgentLimits limits = {});

} // namespace wordlark
