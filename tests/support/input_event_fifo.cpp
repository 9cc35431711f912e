/*
 * Lets a test type on a pretend keyboard by writing input event records into a named pipe. One
 * descriptor, opened in the constructor, serves both the writes and the check for unread bytes.
 * After `close` it is -1, so a later write throws.
 */
#include "support/input_event_fifo.h"

#include <QFile>
#include <QTest>
#include <fcntl.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wordlark::fakes {

InputEventFifo::InputEventFifo(const QString& path) : path_(QFile::encodeName(path).toStdString()) {
    // Fails when something already exists at the path, so each FIFO needs a fresh name.
    if (::mkfifo(path_.c_str(), 0600) != 0) {
        throw std::runtime_error("mkfifo failed for " + path_);
    }
    // Read-write never blocks on a FIFO, unlike write-only without a reader.
    descriptor_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor_ < 0) {
        throw std::runtime_error("cannot open " + path_);
    }
}

InputEventFifo::~InputEventFifo() {
    close();
}

void InputEventFifo::write(const std::vector<input_event>& records) {
    writeBytes(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(input_event));
}

void InputEventFifo::writeBytes(const char* data, std::size_t size) {
    if (::write(descriptor_, data, size) != static_cast<ssize_t>(size)) {
        throw std::runtime_error("short write to " + path_);
    }
}

void InputEventFifo::key(unsigned short code, int value) {
    // For example, `key(30, 1)` sends scan code 30, then key 30 down, then the report that ends
    // the frame.
    write({record(EV_MSC, MSC_SCAN, code), record(EV_KEY, code, value), record(EV_SYN, SYN_REPORT, 0)});
}

bool InputEventFifo::waitUntilRead() {
    // Reading and handling happen in one callback of the reader, so an empty FIFO means both are done.
    return QTest::qWaitFor(
        [this] {
            int waiting = 0;
            // A failing query counts as unread, so waiting after `close` runs to the time limit
            // and returns false.
            return ::ioctl(descriptor_, FIONREAD, &waiting) == 0 && waiting == 0;
        },
        2000);
}

void InputEventFifo::close() {
    // Lets the destructor run after an explicit `close` without closing the descriptor twice.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

input_event InputEventFifo::record(unsigned short type, unsigned short code, int value) {
    input_event result{};
    result.type = type;
    result.code = code;
    result.value = value;
    return result;
}

} // namespace wordlark::fakes
