#pragma once

#include "platform/log.h"

#include <array>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::TerminalPaster {

// Where tmux is looked for, in this order; the first executable file wins.
inline constexpr std::array<std::string_view, 3> tmuxPaths = {
    "/opt/homebrew/bin/tmux",
    "/usr/local/bin/tmux",
    "/usr/bin/tmux",
};

// Between the paste and Enter, so that the pane's program has taken the pasted text first.
inline constexpr std::chrono::milliseconds enterPause{150};

// A tmux command ends in milliseconds; one whose server never answers (stopped, wedged) would otherwise
// hold the delivery forever.
inline constexpr std::chrono::milliseconds commandTimeLimit{10'000};

struct CommandResult {
    int status = 0;
    // Standard output as UTF-8; empty when it was not valid UTF-8.
    std::string output;
};

// A command that could not be started or did not end within its time limit.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `executable` with `arguments` (no shell), `input` on its standard input, standard error discarded,
// and awaits its end without blocking the thread. A crashed command gives a non-zero status. Throws
// CommandFailure; a command that outlives `timeLimit` is killed first.
QCoro::Task<CommandResult> run(std::string executable, std::vector<std::string> arguments,
                               std::optional<std::string> input,
                               std::chrono::milliseconds timeLimit = commandTimeLimit);

struct Options {
    // Tried in order; the first executable file is used.
    std::vector<std::string> paths{tmuxPaths.begin(), tmuxPaths.end()};
    std::chrono::milliseconds timeLimit = commandTimeLimit;
};

// Pastes `text`, less the control characters that would act in the pane (DeliveryText::withoutControls),
// into the active pane of the most recently active tmux client and, with `submit`, presses Enter there after
// a short pause. False when there is no tmux, no server, no attached client, or a command
// fails; only a command that cannot be run or hangs is logged (category "paste"). Deliveries share one tmux
// buffer, so each waits for those started before it to end. `log` must outlive the task.
QCoro::Task<bool> send(std::string text, bool submit, Log& log, Options options = {});

} // namespace wordlark::TerminalPaster
