#include "summary/agent_process.h"

#include "platform/executable_file.h"
#include "platform/signal_wait.h"
#include "platform/temporary_folder.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTimer>

namespace wordlark {

AgentSettings AgentSettings::system() {
    std::map<std::string, std::string> environment;
    const QProcessEnvironment inherited = QProcessEnvironment::systemEnvironment();
    for (const QString& name : inherited.keys()) {
        environment[name.toStdString()] = inherited.value(name).toStdString();
    }
    return {
        .home = QDir::homePath().toStdString(),
        .environment = std::move(environment),
        .isExecutable = isExecutableFile,
        .temporaryFolder = userTemporaryFolder,
        .limits = {},
    };
}

QCoro::Task<AgentResult> runAgent(AgentLaunch launch, AgentLimits limits) {
    QProcess process;
    process.setProgram(launch.executable);
    QStringList arguments;
    for (const std::string& argument : launch.arguments) {
        arguments.append(QString::fromStdString(argument));
    }
    process.setArguments(arguments);
    QProcessEnvironment environment;
    for (const auto& [name, value] : launch.environment) {
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(launch.directory);
    process.setStandardErrorFile(QProcess::nullDevice());

    bool pipeFailed = false;
    bool failedToStart = false;
    QObject::connect(
        &process, &QProcess::errorOccurred, [&pipeFailed, &failedToStart](QProcess::ProcessError error) {
            pipeFailed = pipeFailed || error == QProcess::WriteError || error == QProcess::ReadError;
            failedToStart = failedToStart || error == QProcess::FailedToStart;
        });

    process.start();
    // A failed start is reported from the event loop: the state leaves Starting. Only the error tells a
    // failed start, as a quick child may have started and ended by the time this runs again.
    if (process.state() == QProcess::Starting) {
        co_await SignalWait(&process, &QProcess::stateChanged);
    }
    if (failedToStart) {
        throw AgentFailure("에이전트를 시작하지 못했다: " + process.errorString().toStdString());
    }

    QTimer kill;
    kill.setSingleShot(true);
    QObject::connect(&kill, &QTimer::timeout, &process, &QProcess::kill);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &process, [&process, &kill, &limits] {
        process.terminate();
        kill.start(limits.killGrace);
    });
    watchdog.start(limits.watchdog);

    // A child that ends before reading its input leaves the rest unwritten, and the write error that would
    // tell it does not come when the child's end is noticed first: what was written is counted.
    qint64 written = 0;
    QObject::connect(&process, &QProcess::bytesWritten, [&written](qint64 bytes) { written += bytes; });
    process.write(launch.input);
    process.closeWriteChannel();
    if (process.state() != QProcess::NotRunning) {
        co_await SignalWait(&process, &QProcess::finished);
    }
    watchdog.stop();
    kill.stop();

    if (pipeFailed) {
        throw AgentFailure("에이전트와 파이프로 주고받지 못했다: " + process.errorString().toStdString());
    }
    if (written != launch.input.size()) {
        throw AgentFailure("에이전트의 표준 입력에 " + std::to_string(launch.input.size()) +
                           "바이트 가운데 " + std::to_string(written) + "바이트만 썼다");
    }
    co_return AgentResult{process.exitCode(), process.readAllStandardOutput()};
}

} // namespace wordlark
