/*
 * Clears out leftover entries of a folder, looking only at its direct children and telling them
 * apart by names the recogniser and the summariser define.
 */
#include "app/common/temporary_leftovers.h"

#include "summary/codex_summarizer.h"
#include "transcription/whisper_recognizer.h"

#include <string>
#include <vector>

namespace wordlark::TemporaryLeftovers {

namespace fs = std::filesystem;

void remove(const fs::path& folder) {
    if (!fs::exists(folder)) {
        return;
    }
    // Collected before removing, since changing a directory under a running iterator leaves
    // unspecified which entries it still visits.
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool audio = name.starts_with(Whisper::audioPrefix) && name.ends_with(Whisper::audioSuffix);
        if (audio || name.starts_with(CodexSummarizer::folderPrefix)) {
            leftovers.push_back(entry.path());
        }
    }
    for (const fs::path& leftover : leftovers) {
        fs::remove_all(leftover);
    }
}

} // namespace wordlark::TemporaryLeftovers
