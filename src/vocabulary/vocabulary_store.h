#pragma once

#include "vocabulary/vocabulary.h"

#include <QString>
#include <chrono>
#include <optional>
#include <vector>

namespace wordlark {

// The vocabulary file "vocabulary.json" in the data folder. One writer; every failure is thrown
// (DataFileError for the file system, VocabularyDecodeError for unreadable contents).
class VocabularyStore {
public:
    static constexpr char fileName[] = "vocabulary.json";

    explicit VocabularyStore(const QString& folder);

    const QString& file() const { return file_; }

    // The stored list, or nothing when there is no file yet.
    std::optional<std::vector<VocabularyEntry>> load() const;

    // Creates the folder on demand and replaces the file atomically; the file is left at mode 0600.
    void save(const std::vector<VocabularyEntry>& entries) const;

    // Renames the file to "vocabulary-unreadable-<seconds since 1970>.json" beside it and gives the new
    // path; fails rather than replace an earlier set-aside file of the same second.
    QString moveAside(std::chrono::system_clock::time_point now) const;

private:
    QString file_;
};

} // namespace wordlark
