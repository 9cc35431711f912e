#pragma once

#include <QString>
#include <linux/input.h>
#include <string>
#include <vector>

namespace wordlark::fakes {

// A FIFO that plays a keyboard device: the records written to it reach a reader as they would from an evdev
// device. The FIFO is opened for writing at once, so that a reader opening it later does not see its end.
class InputEventFifo {
public:
    explicit InputEventFifo(const QString& path);
    ~InputEventFifo();
    InputEventFifo(const InputEventFifo&) = delete;
    InputEventFifo& operator=(const InputEventFifo&) = delete;

    const std::string& path() const { return path_; }

    // Writes the records as they are, in one piece.
    void write(const std::vector<input_event>& records);
    // Writes raw bytes, for records split across reads.
    void writeBytes(const char* data, std::size_t size);
    // One key report as a keyboard sends it: the key (0 up, 1 down, 2 repeat), then the end of the frame.
    void key(unsigned short code, int value);
    // Runs the event loop until a reader has taken everything written so far; false after two seconds.
    bool waitUntilRead();
    // Closing the writing end is what a reader sees as the device going away.
    void close();

    static input_event record(unsigned short type, unsigned short code, int value);

private:
    std::string path_;
    int descriptor_ = -1;
};

} // namespace wordlark::fakes
