#pragma once

#include <stdexcept>

namespace wordlark {

enum class RecorderFailure {
    // The input has no usable format (no sample rate or no channel): there is no microphone to record from.
    noInput,
    // The chosen device could not be opened for capture.
    inputUnavailable,
};

// What the recorder throws about inputs; callers log its text and show their own message.
class RecorderError : public std::runtime_error {
public:
    explicit RecorderError(RecorderFailure failure);

    RecorderFailure failure() const noexcept { return failure_; }

private:
    RecorderFailure failure_;
};

} // namespace wordlark
