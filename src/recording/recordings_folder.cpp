/*
 * Builds the paths of recordings without creating their files, and clears a whole folder of them.
 */
#include "recording/recordings_folder.h"

#include "platform/temporary_folder.h"

#include <QUuid>

namespace wordlark::RecordingsFolder {

std::filesystem::path path() {
    return userTemporaryFolder() / "recordings";
}

std::filesystem::path newRecording(const std::filesystem::path& folder) {
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return folder / (uuid.toStdString() + ".m4a");
}

void removeLeftovers(const std::filesystem::path& folder) {
    // A missing folder counts as nothing removed, not as an error.
    std::filesystem::remove_all(folder);
}

} // namespace wordlark::RecordingsFolder
