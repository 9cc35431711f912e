/*
 * Answers whether this process can read key input by really opening the devices and closing them
 * again at once. The factory chooses between two checks: devices named through the environment are
 * judged by being openable and of a fitting file type, otherwise a folder is searched for one
 * readable keyboard. Nothing is remembered between calls, so a permission that changes while the
 * program runs shows at the next question.
 */
#include "platform/input_monitoring_access.h"

#include "platform/linux/evdev_key_events.h"
#include "platform/linux/system.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <climits>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wordlark {

namespace {

constexpr std::size_t bitsPerLong = sizeof(unsigned long) * CHAR_BIT;

// With 64-bit longs, KEY_FN (464) is bit 16 of element 7, since 464 = 7 * 64 + 16. The extra
// element in the array type makes room for KEY_MAX itself.
bool hasBit(const std::array<unsigned long, KEY_MAX / bitsPerLong + 1>& bits, unsigned code) {
    return (bits[code / bitsPerLong] >> (code % bitsPerLong)) & 1UL;
}

// A device that reports letter keys or the fn key, and that this process may read.
bool isReadableKeyboard(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    std::array<unsigned long, KEY_MAX / bitsPerLong + 1> keys{};
    // The ioctl fails on a file that is not an evdev device, and then the zeroed bits are not
    // consulted.
    const bool answered = ::ioctl(descriptor, EVIOCGBIT(EV_KEY, sizeof(keys)), keys.data()) >= 0;
    ::close(descriptor);
    return answered && (hasBit(keys, KEY_A) || hasBit(keys, KEY_FN));
}

// A device the key events can read when it is named: an evdev device, or a FIFO or file of records.
bool isReadableSource(const std::string& path) {
    // O_NONBLOCK matters for a FIFO: without it the open would wait until some writer appears.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    const bool readable = ::fstat(descriptor, &status) == 0 &&
                          (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISREG(status.st_mode));
    ::close(descriptor);
    return readable;
}

class NamedDevicesAccess final : public InputMonitoringAccess {
public:
    explicit NamedDevicesAccess(std::vector<std::string> paths) : paths_(std::move(paths)) {}

    bool isGranted() const override { return std::any_of(paths_.begin(), paths_.end(), isReadableSource); }

    bool request() override { return isGranted(); }

private:
    std::vector<std::string> paths_;
};

class DeviceInputMonitoringAccess final : public InputMonitoringAccess {
public:
    explicit DeviceInputMonitoringAccess(QString deviceFolder) : deviceFolder_(std::move(deviceFolder)) {}

    bool isGranted() const override {
        const QDir folder(deviceFolder_);
        // QDir::System is needed because device nodes are not regular files and would be missing
        // from a plain file listing.
        const QStringList devices = folder.entryList({QStringLiteral("event*")}, QDir::System | QDir::Files);
        for (const QString& device : devices) {
            if (isReadableKeyboard(folder.filePath(device))) {
                return true;
            }
        }
        return false;
    }

    bool request() override { return isGranted(); }

private:
    QString deviceFolder_;
};

} // namespace

std::unique_ptr<InputMonitoringAccess> makeSystemInputMonitoringAccess(const QString& deviceFolder) {
    // A list from the environment wins even when it is empty; access then counts as not granted,
    // because any_of over no paths is false.
    if (auto devices = keyboardDevicesFromEnvironment()) {
        return std::make_unique<NamedDevicesAccess>(std::move(*devices));
    }
    return std::make_unique<DeviceInputMonitoringAccess>(deviceFolder);
}

} // namespace wordlark
