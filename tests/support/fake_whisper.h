#pragma once

#include "transcription/whisper_recognizer.h"

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::fakes {

// A whisper-cli script under a temporary home, with a temporary data folder for its models. Each call
// records its arguments and a copy of the audio file it was given, then runs the shell snippet of the
// main hearing, or that of the second hearing when it was given a prompt.
class FakeWhisper {
public:
    struct Call {
        std::vector<std::string> arguments;
        // The copy of the file passed with -f.
        std::filesystem::path audio;
    };

    FakeWhisper();

    std::filesystem::path home() const { return root() / "home"; }
    std::filesystem::path dataFolder() const { return root() / "data"; }
    std::filesystem::path command() const { return home() / ".local/bin/whisper-cli"; }
    // The first catalogue model of the data folder's "models", as the program picks one.
    SpeechModelSource modelSource() const;

    void install(std::string_view mainScript, std::string_view secondScript);
    void addModel(std::string_view name);

    // The calls that got as far as recording their arguments, in no particular order.
    std::vector<Call> calls() const;

private:
    std::filesystem::path root() const { return dir_.path().toStdString(); }
    std::filesystem::path callsFolder() const { return root() / "calls"; }

    QTemporaryDir dir_;
};

} // namespace wordlark::fakes
