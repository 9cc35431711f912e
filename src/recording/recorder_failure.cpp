/*
 * Turns each failure kind into a fixed English text and hands it to std::runtime_error, so what()
 * gives the message while failure() keeps the kind.
 */
#include "recording/recorder_failure.h"

namespace wordlark {

namespace {

const char* describe(RecorderFailure failure) {
    switch (failure) {
    case RecorderFailure::noInput:
        return "no audio input to record from";
    case RecorderFailure::inputUnavailable:
        return "the chosen audio input is unavailable";
    }
    return "audio input failure";
}

} // namespace

RecorderError::RecorderError(RecorderFailure failure)
    : std::runtime_error(describe(failure)), failure_(failure) {}

} // namespace wordlark
