/*
 * Delivers text into a tmux pane by running tmux commands as child processes: list the clients,
 * pick a pane, load the buffer, paste it and, if asked, press Enter. Each command starts only
 * after the one before it ended with status 0, and the first failure ends the delivery with false.
 * The coroutines suspend while they wait, so several deliveries can be under way at once; a ticket
 * queue lets them through one at a time, in the order they took their tickets.
 */
#include "paste/terminal_paster.h"

#include "paste/delivery_text.h"
#include "paste/tmux_wire.h"
#include "platform/executable_file.h"
#include "platform/signal_wait.h"

#include <QProcess>
#include <QStringDecoder>
#include <cstdint>
#include <qcoro/qcorotimer.h>
#include <utility>

namespace wordlark::TerminalPaster {

namespace {

std::optional<std::string> findTmux(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (isExecutableFile(path)) {
            return path;
        }
    }
    return std::nullopt;
}

// QProcess's started signal is private, which QCoro cannot await, and awaiting it alone would miss a start
// failure until the time limit; this relays whichever of the two comes.
class StartWatch : public QObject {
    Q_OBJECT
public:
    explicit StartWatch(QProcess& process) {
        connect(&process, &QProcess::started, this, &StartWatch::settled);
        connect(&process, &QProcess::errorOccurred, this, &StartWatch::settled);
    }

signals:
    void settled();
};

// Deliveries share the buffer "wordlark": each one waits until those started before it have ended.
class DeliveryQueue : public QObject {
    Q_OBJECT
public:
    QCoro::Task<> enter() {
        const std::uint64_t ticket = issued_++;
        // A loop, because the signal reaches all waiters: when serving_ becomes 4, the holder of
        // ticket 5 wakes too, finds no match and waits again.
        while (ticket != serving_) {
            co_await SignalWait(this, &DeliveryQueue::advanced);
        }
    }

    void leave() {
        // Raised before the signal, since a woken waiter compares its ticket with the new value.
        ++serving_;
        emit advanced();
    }

signals:
    void advanced();

private:
    std::uint64_t issued_ = 0;
    std::uint64_t serving_ = 0;
};

DeliveryQueue& deliveryQueue() {
    static DeliveryQueue queue;
    return queue;
}

// Lets the next delivery go however this one ends.
class DeliveryTurn {
public:
    DeliveryTurn() = default;
    DeliveryTurn(const DeliveryTurn&) = delete;
    DeliveryTurn& operator=(const DeliveryTurn&) = delete;
    ~DeliveryTurn() { deliveryQueue().leave(); }
};

std::string decodedOutput(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? std::string() : text.toStdString();
}

} // namespace

QCoro::Task<CommandResult> run(std::string executable, std::vector<std::string> arguments,
                               std::optional<std::string> input, std::chrono::milliseconds timeLimit) {
    QProcess process;
    process.setProgram(QString::fromStdString(executable));
    QStringList argumentList;
    for (const std::string& argument : arguments) {
        argumentList.append(QString::fromStdString(argument));
    }
    process.setArguments(argumentList);
    process.setStandardErrorFile(QProcess::nullDevice());

    StartWatch watch(process);
    process.start(QIODevice::ReadWrite);
    // The start may already be settled when start() returns; waiting then would miss the signal
    // and last until the time limit.
    if (process.state() == QProcess::Starting) {
        co_await SignalWait(&watch, &StartWatch::settled, timeLimit);
    }
    if (process.error() == QProcess::FailedToStart) {
        throw CommandFailure(executable + ": " + process.errorString().toStdString());
    }
    if (input) {
        process.write(input->data(), static_cast<qint64>(input->size()));
    }
    // The channel closes once the written input has gone out. load-buffer reads up to that end and
    // would otherwise keep waiting for more.
    process.closeWriteChannel();

    if (process.state() != QProcess::NotRunning &&
        !co_await SignalWait(&process, &QProcess::finished, timeLimit)) {
        process.kill();
        // kill() does not wait for the process to go, so its end is awaited before the QProcess is
        // destroyed.
        if (process.state() != QProcess::NotRunning) {
            co_await SignalWait(&process, &QProcess::finished, timeLimit);
        }
        throw CommandFailure(executable + " did not finish within " + std::to_string(timeLimit.count()) +
                             " ms");
    }
    // A command killed by a signal has no exit code; it failed all the same.
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    co_return CommandResult{status, decodedOutput(process.readAllStandardOutput())};
}

QCoro::Task<bool> send(std::string text, bool submit, Log& log, Options options) {
    const Logger logger(log, "paste");
    const auto tmux = findTmux(options.paths);
    if (!tmux) {
        co_return false;
    }
    co_await deliveryQueue().enter();
    // Created only after enter() has finished, so its destructor gives up a turn that was really
    // held; each way out below passes through it.
    const DeliveryTurn turn;
    try {
        const CommandResult clients =
            co_await run(*tmux, TmuxWire::listClients(), std::nullopt, options.timeLimit);
        if (clients.status != 0) {
            co_return false;
        }
        // The pane is settled before the buffer is loaded, so no text is handed to tmux when there
        // is nowhere to paste it.
        const auto pane = TmuxWire::activePane(clients.output);
        if (!pane) {
            co_return false;
        }
        if ((co_await run(*tmux, TmuxWire::loadBuffer(), DeliveryText::withoutControls(text),
                          options.timeLimit))
                .status != 0) {
            co_return false;
        }
        if ((co_await run(*tmux, TmuxWire::pasteBuffer(*pane), std::nullopt, options.timeLimit)).status !=
            0) {
            co_return false;
        }
        if (!submit) {
            co_return true;
        }
        // The turn is kept through the pause and Enter, so another delivery cannot paste between
        // this text and its Enter.
        co_await QCoro::sleepFor(enterPause);
        co_return (co_await run(*tmux, TmuxWire::sendEnter(*pane), std::nullopt, options.timeLimit)).status ==
            0;
    } catch (const CommandFailure& failure) {
        logger.error(std::string("tmux에 넣지 못했다: ") + failure.what());
        co_return false;
    }
}

} // namespace wordlark::TerminalPaster

#include "terminal_paster.moc"
