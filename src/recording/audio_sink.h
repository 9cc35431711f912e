#pragma once

#include "recording/aac_file_writer.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace wordlark {

// Where captured buffers go: a level for each, and the file when there is one. Shared between the capture
// thread (receive) and the main thread (finish, discard); the mutex guards the file and the write error.
class AudioSink {
public:
    using LevelCallback = std::function<void(float)>;

    // `file` is open on `url`; both are absent for capture without a file.
    AudioSink(std::unique_ptr<AacFileWriter> file, std::optional<std::filesystem::path> url,
              LevelCallback onLevel);

    // On the capture thread: reports the level of the first channel, then writes the buffer unless an
    // earlier write failed. `interleaved` holds whole frames of `channels` samples.
    void receive(std::span<const float> interleaved, int channels);

    // Closes the file. Gives its path when it holds audio; a file without audio is removed and gives none.
    // Throws the first write error, or the failure to complete or remove the file.
    std::optional<std::filesystem::path> finish();
    // Closes and removes the file, if any; a failed removal is ignored.
    void discard();
    // From any thread: the buffers still to come are dropped, levels included. For a capture given up on.
    void silence() { silenced_.store(true, std::memory_order_release); }

private:
    std::mutex mutex_;
    std::unique_ptr<AacFileWriter> file_;
    std::optional<std::filesystem::path> url_;
    std::exception_ptr writeError_;
    LevelCallback onLevel_;
    std::atomic<bool> silenced_ = false;
};

} // namespace wordlark
