/*
 * Loads a whisper model from a file and turns audio samples into text segments on the CPU. One
 * context holds the model and serves all hearings, while each hearing borrows a working state from
 * a mutex-guarded pool, so several can run at once. Loading and hearing both block the calling
 * thread and poll an atomic flag through library callbacks, which lets another thread stop them; a
 * stopped call throws.
 */
#include "transcription/whisper_model.h"

#include <cstdio>
#include <cstring>
#include <ggml-backend.h>
#include <mutex>
#include <stdexcept>
#include <whisper.h>

namespace wordlark {

namespace {

namespace fs = std::filesystem;

// The library's last error line on this thread: its messages go nowhere else, and a failed load is
// explained by the line it logged.
thread_local std::string lastError;

// Each error replaces the one before, so only the latest line survives. Trailing newlines and
// spaces are cut because the text ends up inside an exception message.
void keepErrors(ggml_log_level level, const char* text, void*) {
    if (level == GGML_LOG_LEVEL_ERROR && text != nullptr) {
        lastError = text;
        while (!lastError.empty() && (lastError.back() == '\n' || lastError.back() == ' ')) {
            lastError.pop_back();
        }
    }
}

// The log callback is global to the library, so it is set once, before the first call that could
// log.
void quietLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { whisper_log_set(keepErrors, nullptr); });
}

// Reads the model file for the library, counting the bytes asked for past its end: the library does not
// check its reads, and a file cut short would otherwise load with whatever its buffers held. A whole file
// ends where the library asks for the next tensor's three header fields.
struct FileReader {
    // The header fields take 4 bytes each, so a whole file leaves exactly 12 bytes missing. If the
    // last tensor lacks a single byte, the count reaches 13 and the file is known to be cut.
    static constexpr std::size_t endOfTensors = 12;

    std::FILE* file = nullptr;
    const std::atomic<bool>* abort = nullptr;
    std::size_t missing = 0;

    static std::size_t read(void* context, void* output, std::size_t size) {
        auto& reader = *static_cast<FileReader*>(context);
        if (size == 0) {
            return 0;
        }
        // An abort makes the read look like the end of the file, and eof() agrees, so the library
        // stops loading soon after. Those bytes count as missing too, which is why load() must
        // check the flag before cutShort().
        const std::size_t got = reader.abort->load() ? 0 : std::fread(output, 1, size, reader.file);
        // What is not there reads as zeros, so that no length the library reads next is left to chance.
        std::memset(static_cast<char*>(output) + got, 0, size - got);
        reader.missing += size - got;
        return got;
    }
    static bool eof(void* context) {
        auto& reader = *static_cast<FileReader*>(context);
        return std::feof(reader.file) != 0 || reader.abort->load();
    }
    // Does nothing because load() owns the handle and closes it itself; closing here as well would
    // close it twice.
    static void close(void*) {}

    bool cutShort() const { return missing > endOfTensors; }
};

bool aborted(void* abort) {
    return static_cast<const std::atomic<bool>*>(abort)->load();
}

// The library reads this answer the other way round from the abort callback: true means go on,
// false means stop.
bool encoderMayBegin(whisper_context*, whisper_state*, void* abort) {
    return !aborted(abort);
}

} // namespace

void WhisperModel::StateFree::operator()(whisper_state* state) const {
    whisper_free_state(state);
}

WhisperModel::WhisperModel(fs::path file, whisper_context* context)
    : file_(std::move(file)), context_(context) {}

// The states are freed before the context they were made from. The body runs before the members
// are destroyed, so without the explicit clear the pool would outlive the context. No hearing may
// still be running.
WhisperModel::~WhisperModel() {
    idle_.clear();
    whisper_free(context_);
}

// Only the folder of the first call counts; later calls return without looking at theirs.
void WhisperModel::loadCpuVariants(const fs::path& folder) {
    quietLibrary();
    static std::once_flag once;
    std::call_once(once, [&] { ggml_backend_load_all_from_path(folder.c_str()); });
}

std::unique_ptr<WhisperModel> WhisperModel::load(const fs::path& file, const std::atomic<bool>& abort) {
    quietLibrary();
    const auto fail = [&](const std::string& why) {
        return std::runtime_error("cannot load the speech model " + file.string() + ": " + why);
    };
    std::FILE* handle = std::fopen(file.c_str(), "rb");
    if (handle == nullptr) {
        throw fail("the file cannot be opened");
    }
    FileReader reader{handle, &abort};
    whisper_model_loader loader{&reader, FileReader::read, FileReader::eof, FileReader::close};
    whisper_context_params params = whisper_context_default_params();
    params.use_gpu = false;
    // Clears what an earlier failure on this thread left behind, so that the message below cannot
    // blame the wrong file.
    lastError.clear();
    // Reads the whole file before returning, so the reader can live on the stack and the handle
    // can be closed right after. No state is allocated here; takeState() makes them when needed.
    whisper_context* context = whisper_init_with_params_no_state(&loader, params);
    std::fclose(handle);
    if (abort.load()) {
        // The context may be null if the abort made the load fail; whisper_free accepts that.
        whisper_free(context);
        throw fail("the load was cancelled");
    }
    if (context == nullptr) {
        throw fail(lastError.empty() ? "not a whisper model" : lastError);
    }
    if (reader.cutShort()) {
        whisper_free(context);
        throw fail("the file is cut short");
    }
    return std::unique_ptr<WhisperModel>(new WhisperModel(file, context));
}

// Reuses an idle state or makes a new one. The lock is released before the allocation, so a slow
// one does not hold up other hearings. Two hearings at once need two states, and both stay in the
// pool afterwards.
WhisperModel::State WhisperModel::takeState() {
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            State state = std::move(idle_.back());
            idle_.pop_back();
            return state;
        }
    }
    State state(whisper_init_state(context_));
    if (!state) {
        throw std::runtime_error("the recogniser cannot allocate its working memory");
    }
    return state;
}

void WhisperModel::giveBack(State state) {
    const std::lock_guard lock(mutex_);
    idle_.push_back(std::move(state));
}

std::vector<std::string> WhisperModel::hear(const Hearing& hearing, const std::atomic<bool>& abort) {
    State state = takeState();
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = hearing.threads;
    // The language and prompt pointers borrow from `hearing`, which must stay unchanged until the
    // library call returns.
    params.language = hearing.language.c_str();
    params.translate = false;
    params.no_timestamps = true;
    params.print_progress = false;
    params.print_realtime = false;
    params.print_special = false;
    params.print_timestamps = false;
    params.initial_prompt = hearing.prompt.empty() ? nullptr : hearing.prompt.c_str();
    // The library takes a plain void pointer; the callbacks cast it back to const and only read
    // the flag.
    auto* flag = const_cast<std::atomic<bool>*>(&abort);
    params.abort_callback = aborted;
    params.abort_callback_user_data = flag;
    params.encoder_begin_callback = encoderMayBegin;
    params.encoder_begin_callback_user_data = flag;

    const int result = whisper_full_with_state(context_, state.get(), params, hearing.samples.data(),
                                               static_cast<int>(hearing.samples.size()));
    // Checked before the result because an aborted run may also report failure. A run that
    // finished just as the flag was set is discarded too. The state can be used again, so it goes
    // back to the pool.
    if (abort.load()) {
        giveBack(std::move(state));
        throw std::runtime_error("the hearing was cancelled");
    }
    if (result != 0) {
        // Here the state is not given back: it is freed during unwinding, so no later hearing
        // starts from one that failed.
        throw std::runtime_error("the recogniser failed with status " + std::to_string(result));
    }
    std::vector<std::string> texts;
    const int segments = whisper_full_n_segments_from_state(state.get());
    for (int segment = 0; segment < segments; ++segment) {
        const char* text = whisper_full_get_segment_text_from_state(state.get(), segment);
        texts.emplace_back(text != nullptr ? text : "");
    }
    // Given back only after the texts are copied, since the segment strings belong to the state
    // and the next hearing overwrites them.
    giveBack(std::move(state));
    return texts;
}

} // namespace wordlark
