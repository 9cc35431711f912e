#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

struct whisper_context;
struct whisper_state;

namespace wordlark {

// A whisper model loaded into memory: its weights once, shared by any number of hearings at the same time,
// each in a state of its own. Every operation blocks; callers run them off the main thread.
class WhisperModel {
public:
    // What one hearing asks for.
    struct Hearing {
        // 16 kHz mono samples.
        std::span<const float> samples;
        // A whisper language code, such as "ko".
        std::string language;
        // Words the hearing is steered towards; empty for none.
        std::string prompt;
        int threads = 1;
    };

    // Loads `file`. Throws std::runtime_error naming the file when it is missing, cut short or not a
    // whisper model, or when `abort` is set during the load.
    static std::unique_ptr<WhisperModel> load(const std::filesystem::path& file,
                                              const std::atomic<bool>& abort);

    // Makes the library's CPU variants in `folder` known, once per program; the one that suits this CPU best
    // computes. Only a build whose CPU code is loaded at run time has them.
    static void loadCpuVariants(const std::filesystem::path& folder);

    ~WhisperModel();
    WhisperModel(const WhisperModel&) = delete;
    WhisperModel& operator=(const WhisperModel&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // The texts of the segments heard, in order. Returns soon after `abort` is set, throwing; throws on a
    // failure of the library.
    std::vector<std::string> hear(const Hearing& hearing, const std::atomic<bool>& abort);

private:
    WhisperModel(std::filesystem::path file, whisper_context* context);

    struct StateFree {
        void operator()(whisper_state* state) const;
    };
    using State = std::unique_ptr<whisper_state, StateFree>;

    State takeState();
    void giveBack(State state);

    std::filesystem::path file_;
    whisper_context* context_;
    std::mutex mutex_;
    // States of finished hearings, kept for the next ones: making one allocates its buffers anew.
    std::vector<State> idle_;
};

} // namespace wordlark
