/*
 * Polishes one text by running the user's Codex agent in a folder made for that run. The steps
 * depend on each other: find the executable, create the folder, write the instructions file, then
 * launch the agent with that file's path and the user message as input. CodexWire reads the
 * result, and the folder goes when the coroutine's locals are destroyed.
 */
#include "summary/codex_runner.h"

#include "summary/codex_summarizer.h"
#include "summary/codex_wire.h"
#include "summary/summary_instructions.h"

#include <QUuid>
#include <fstream>
#include <system_error>

namespace wordlark {

namespace {

namespace fs = std::filesystem;

// The run's folder, removed when the run ends by any path, a cancelled one included. A removal failure is
// only logged.
class RunFolder {
public:
    RunFolder(fs::path path, const Logger& logger) : path_(std::move(path)), logger_(logger) {
        // A false return means the directory was already there. Throwing from the constructor
        // keeps the destructor from running, so a folder this run did not create is never deleted.
        if (!fs::create_directory(path_)) {
            throw fs::filesystem_error("the run folder already exists", path_,
                                       std::make_error_code(std::errc::file_exists));
        }
        // Replaces the mode with owner read, write and search alone, whatever the umask left.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace);
    }
    // A copy would remove the folder while the other object still uses it.
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder() {
        std::error_code error;
        // The error_code overload reports a failed removal instead of throwing out of a
        // destructor.
        fs::remove_all(path_, error);
        if (error) {
            logger_.error(CodexSummarizer::removeFailureLogMessage(error.message()));
        }
    }

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    // Borrowed from the runner, which must therefore outlive each run it has started.
    const Logger& logger_;
};

void writeInstructions(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the check below also catches an error that shows up only
    // then, such as a full disk.
    file.close();
    if (!file) {
        throw fs::filesystem_error("cannot write the instructions file", path,
                                   std::make_error_code(std::errc::io_error));
    }
}

} // namespace

CodexRunner::CodexRunner(Log& log, AgentSettings settings)
    : logger_(log, "summary"), settings_(std::move(settings)) {}

QCoro::Task<SummaryOutcome> CodexRunner::summarize(SummaryRequest request, SummaryModel model,
                                                   std::vector<std::string> terms) {
    const std::optional<std::string> executable =
        CodexSummarizer::executable(settings_.home, settings_.isExecutable);
    if (!executable) {
        co_return SummaryOutcome::of(SummaryOutcome::Kind::noCodex);
    }
    const std::string name = std::string(CodexSummarizer::folderPrefix) +
                             QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // Lives in the coroutine frame across the await, so the folder exists for as long as the agent
    // works in it.
    const RunFolder folder(settings_.temporaryFolder() / name, logger_);
    const fs::path instructions = folder.path() / CodexSummarizer::instructionsFileName;
    writeInstructions(instructions, SummaryInstructions::system(terms));

    AgentLaunch launch{
        .executable = QString::fromStdString(*executable),
        .arguments = CodexSummarizer::arguments(model, instructions.string()),
        .environment = CodexSummarizer::environment(settings_.environment),
        .directory = QString::fromStdString(folder.path().string()),
        .input = QByteArray::fromStdString(SummaryInstructions::userMessage(request)),
    };
    const AgentResult result = co_await runAgent(std::move(launch), settings_.limits);
    const std::string_view output(result.output.constData(), static_cast<std::size_t>(result.output.size()));
    SummaryOutcome outcome = CodexWire::outcome(result.status, output);
    if (outcome.kind != SummaryOutcome::Kind::summary) {
        logger_.error(CodexWire::failureLogMessage(result.status, output.size()));
    }
    co_return outcome;
}

} // namespace wordlark
