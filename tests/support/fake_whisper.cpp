/*
 * Writes a shell script that plays the speech recognizer's command and reads back what each run of
 * it left on disk. The constructor makes the folders the other methods write into. Every run of
 * the installed script puts its arguments and an audio copy in the calls folder under one shared
 * name, by which `calls` pairs them again.
 */
#include "support/fake_whisper.h"

#include "transcription/speech_model_catalogue.h"

#include <fstream>
#include <sstream>

namespace wordlark::fakes {

namespace fs = std::filesystem;

FakeWhisper::FakeWhisper() {
    fs::create_directories(home() / ".local/bin");
    fs::create_directories(dataFolder() / "models");
    fs::create_directories(callsFolder());
}

void FakeWhisper::install(std::string_view mainScript, std::string_view secondScript) {
    const fs::path script = command();
    std::ofstream out(script);
    // The script names its files after `$$`, its process id, so runs at the same time don't
    // overwrite each other. The spaces around `$*` let ` --prompt ` match as a whole word even as
    // the first or last argument.
    out << "#!/bin/sh\n"
        << "calls='" << callsFolder().string() << "'\n"
        << "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$calls/$$.args\"\n"
        << "audio=''; previous=''\n"
        << "for argument in \"$@\"; do [ \"$previous\" = -f ] && audio=\"$argument\"; "
           "previous=\"$argument\"; "
           "done\n"
        << "cp \"$audio\" \"$calls/$$.wav\"\n"
        << "case \" $* \" in\n"
        << "*' --prompt '*)\n"
        << secondScript << "\n;;\n"
        << "*)\n"
        << mainScript << "\n;;\n"
        << "esac\n";
    // Closing flushes the script to disk; Linux also refuses to execute a file that is still open
    // for writing.
    out.close();
    fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

SpeechModelSource FakeWhisper::modelSource() const {
    const fs::path models = dataFolder() / "models";
    // The path is captured by value and looked up on each call, so a model added later is still
    // found.
    return {[models]() -> std::optional<fs::path> {
                const SpeechModelInfo* model = SpeechModelCatalogue::choose(
                    "", [&](const SpeechModelInfo& info) { return fs::exists(models / info.fileName()); });
                return model ? std::optional(models / model->fileName()) : std::nullopt;
            },
            [] {
                return false;
            }};
}

void FakeWhisper::addModel(std::string_view name) {
    std::ofstream(dataFolder() / "models" / ("ggml-" + std::string(name) + ".bin")) << "model";
}

std::vector<FakeWhisper::Call> FakeWhisper::calls() const {
    std::vector<Call> result;
    for (const fs::directory_entry& entry : fs::directory_iterator(callsFolder())) {
        // Skips the audio copies, which would otherwise count as calls of their own.
        if (entry.path().extension() != ".args") {
            continue;
        }
        Call call;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            call.arguments.push_back(line);
        }
        call.audio = fs::path(entry.path()).replace_extension(".wav");
        result.push_back(std::move(call));
    }
    return result;
}

} // namespace wordlark::fakes
