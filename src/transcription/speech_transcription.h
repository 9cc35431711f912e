#pragma once

#include "platform/log.h"
#include "transcription/speech_recognizer.h"
#include "transcription/transcription_types.h"

#include <filesystem>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <vector>

namespace wordlark::SpeechTranscription {

// The recognised texts as one line: joined with spaces, split at white space, joined with single spaces.
// None when there are no words.
std::optional<std::string> normalized(const std::vector<std::string>& texts);

// Transcribes `file` with the main recogniser and, when context terms are given, with the second one at
// the same time. The texts are normalised, not corrected. Gives languageUnavailable when the machine cannot
// serve `locale`, modelMissing or modelDownloading when it has no speech model yet; throws when the file
// cannot be read or the main recogniser fails. A failing second recogniser is logged and leaves `second`
// absent. No work outlives the call.
QCoro::Task<TranscriptionOutcome> transcribe(SpeechRecognizer& recognizer, Log& log,
                                             std::filesystem::path file, std::string locale,
                                             std::optional<std::vector<std::string>> contextTerms);

} // namespace wordlark::SpeechTranscription
