/*
 * Finds other running copies of this program by walking /proc, and tells when each was started.
 * others() takes this process's own executable name and HOME as the pattern, and copiesOf narrows
 * the numbered folders by owner, executable and HOME before it reads a start time. Launch times
 * are ticks since boot added to the boot time, for this process as for the others. Nothing is kept
 * between calls, so a result is a snapshot that may be out of date when it is used.
 */
#include "platform/linux/proc_processes.h"
#include "platform/linux/system.h"

#include <charconv>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace wordlark {

namespace Proc {

namespace {

// Files in /proc report a size of zero, so the contents are read up to the end of the stream
// rather than by size. An empty file gives an empty string, not none.
std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        return std::nullopt;
    }
    return contents;
}

} // namespace

std::optional<std::string> linkTarget(const std::string& path) {
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    // readlink cuts a long target off without an error, so a completely filled buffer is treated
    // as cut off and refused.
    if (length < 0 || static_cast<std::size_t>(length) == target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

namespace {

// The "btime" line of /proc/stat: the boot time in seconds since 1970.
std::optional<std::int64_t> bootTime(const std::string& procFolder) {
    const auto contents = readWhole(procFolder + "/stat");
    if (!contents) {
        return std::nullopt;
    }
    std::istringstream lines(*contents);
    std::string line;
    while (std::getline(lines, line)) {
        // The trailing space keeps longer keys from matching, and with it the prefix is the 6
        // characters skipped below.
        if (line.rfind("btime ", 0) == 0) {
            std::int64_t seconds = 0;
            const char* first = line.data() + 6;
            const char* last = line.data() + line.size();
            if (std::from_chars(first, last, seconds).ec == std::errc()) {
                return seconds;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::chrono::system_clock::time_point> launchDate(const std::optional<std::int64_t>& boot,
                                                                std::uint64_t startTicks) {
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!boot || ticksPerSecond <= 0) {
        return std::nullopt;
    }
    // Multiplying first keeps the fraction of a second: 12345 ticks at 100 per second give 123450
    // ms, while dividing first would leave 123 s.
    const auto sinceBoot = std::chrono::milliseconds(
        static_cast<std::int64_t>(startTicks * 1000 / static_cast<std::uint64_t>(ticksPerSecond)));
    return std::chrono::system_clock::time_point(std::chrono::seconds(*boot)) + sinceBoot;
}

std::optional<std::int32_t> processNumber(std::string_view name) {
    std::int32_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // from_chars stops at the first character that is no digit, so the end is checked too: "42"
    // passes, while "self", "42a" and "0" do not.
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

} // namespace

std::optional<ProcessStat> parseStat(std::string_view line) {
    const std::size_t open = line.find('(');
    // The last parenthesis is taken because the command name may contain some: in "7 (a) b) S 1"
    // the name is "a) b" and the state is S.
    const std::size_t close = line.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return std::nullopt;
    }
    // After the command name: the state is field 3 of the line, the start time field 22.
    std::istringstream fields{std::string(line.substr(close + 1))};
    // rest[0] is field 3, so field n sits at rest[n - 3] and field 22 at rest[19]. Twenty fields
    // are therefore enough, and reading stops there.
    std::vector<std::string> rest;
    std::string field;
    while (rest.size() < 20 && fields >> field) {
        rest.push_back(field);
    }
    if (rest.size() < 20 || rest[0].size() != 1) {
        return std::nullopt;
    }
    ProcessStat stat;
    stat.state = rest[0][0];
    const std::string& start = rest[19];
    const auto [end, error] = std::from_chars(start.data(), start.data() + start.size(), stat.startTicks);
    if (error != std::errc() || end != start.data() + start.size()) {
        return std::nullopt;
    }
    return stat;
}

std::optional<std::string> environmentValue(std::string_view environ, std::string_view name) {
    std::size_t position = 0;
    while (position < environ.size()) {
        std::size_t end = environ.find('\0', position);
        if (end == std::string_view::npos) {
            end = environ.size();
        }
        const std::string_view entry = environ.substr(position, end - position);
        // The size test comes first so that the index of "=" is within the entry. For "HOME", the
        // entry "HOMEPAGE=x" fails at "=", and "HOME=" gives an empty string, which differs from
        // none. The first match wins.
        if (entry.size() > name.size() && entry.substr(0, name.size()) == name && entry[name.size()] == '=') {
            return std::string(entry.substr(name.size() + 1));
        }
        position = end + 1;
    }
    return std::nullopt;
}

std::string executableName(std::string_view path) {
    constexpr std::string_view deleted = " (deleted)";
    // "/usr/bin/wordlark (deleted)" gives "wordlark", so a copy still running after an update
    // replaced its file is recognised.
    if (path.size() > deleted.size() && path.substr(path.size() - deleted.size()) == deleted) {
        path.remove_suffix(deleted.size());
    }
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<RunningCopy> copiesOf(const std::string& procFolder, const std::string& executable,
                                  const std::string& home) {
    std::vector<RunningCopy> copies;
    DIR* folder = ::opendir(procFolder.c_str());
    // A folder that cannot be opened gives an empty list, which the caller cannot tell from there
    // being no other copies.
    if (folder == nullptr) {
        return copies;
    }
    // Read once for the whole walk, since it is the same for every process.
    const auto boot = bootTime(procFolder);
    const std::int32_t self = static_cast<std::int32_t>(::getpid());
    while (const dirent* entry = ::readdir(folder)) {
        const auto pid = processNumber(entry->d_name);
        if (!pid || *pid == self) {
            continue;
        }
        const std::string base = procFolder + "/" + entry->d_name;
        struct stat owner {};
        // The owner of a /proc/<pid> folder normally follows the process's effective user, hence
        // the comparison with geteuid rather than getuid.
        if (::stat(base.c_str(), &owner) != 0 || owner.st_uid != ::geteuid()) {
            continue;
        }
        // The process may end at any moment; whatever cannot be read leaves it out.
        const auto exe = linkTarget(base + "/exe");
        if (!exe || executableName(*exe) != executable) {
            continue;
        }
        const auto environ = readWhole(base + "/environ");
        // An absent HOME compares unequal to every string, even an empty one, so a process without
        // the variable is left out.
        if (!environ || environmentValue(*environ, "HOME") != home) {
            continue;
        }
        const auto statLine = readWhole(base + "/stat");
        const auto stat = statLine ? parseStat(*statLine) : std::nullopt;
        // A stat line that cannot be read or parsed does not drop the process here; it is listed
        // without a launch date.
        if (stat && (stat->state == 'Z' || stat->state == 'X')) {
            continue;
        }
        copies.push_back({*pid, stat ? launchDate(boot, stat->startTicks) : std::nullopt});
    }
    ::closedir(folder);
    return copies;
}

RunningCopy self(const std::string& procFolder) {
    // "self" leads to the folder of whichever process reads it, so no number is needed. If the
    // line cannot be read, the copy still has its process number but no date.
    const auto statLine = readWhole(procFolder + "/self/stat");
    const auto stat = statLine ? parseStat(*statLine) : std::nullopt;
    return {static_cast<std::int32_t>(::getpid()),
            stat ? launchDate(bootTime(procFolder), stat->startTicks) : std::nullopt};
}

} // namespace Proc

namespace {

class ProcRunningCopies final : public RunningCopies {
public:
    RunningCopy current() const override { return Proc::self(procFolder); }

    std::vector<RunningCopy> others() const override {
        // Without its own executable name there is nothing to compare with, so no copies are
        // reported.
        const auto exe = Proc::linkTarget(procFolder + "/self/exe");
        if (!exe) {
            return {};
        }
        const char* home = std::getenv("HOME");
        // Only the file name is compared, so a copy run from another folder counts as well. An
        // unset HOME is passed as empty text, which matches processes whose HOME is set but empty.
        return Proc::copiesOf(procFolder, Proc::executableName(*exe), home != nullptr ? home : "");
    }

private:
    const std::string procFolder = "/proc";
};

} // namespace

std::unique_ptr<RunningCopies> makeSystemRunningCopies() {
    return std::make_unique<ProcRunningCopies>();
}

} // namespace wordlark
