#pragma once

#include "history/history_entry.h"

#include <QString>
#include <chrono>
#include <vector>

namespace wordlark {

// The history file "history.json" in the data folder, and the unreadable files set aside beside it. One
// writer; every failure is thrown (DataFileError for the file system, HistoryDecodeError for unreadable
// contents).
class HistoryStore {
public:
    static constexpr char fileName[] = "history.json";

    explicit HistoryStore(const QString& folder);

    const QString& folder() const { return folder_; }
    const QString& file() const { return file_; }

    // The stored list; empty when there is no file yet.
    std::vector<HistoryEntry> load() const;

    // Creates the folder on demand and replaces the file atomically; the file is left at mode 0600.
    void save(const std::vector<HistoryEntry>& entries) const;

    // Renames the file to its set-aside name for `now` and gives the new path; fails rather than replace an
    // earlier set-aside file of the same second.
    QString moveAside(std::chrono::system_clock::time_point now) const;

    // Deletes the set-aside files whose time has expired at `now`; the first failure ends the walk.
    void removeExpiredSetAside(std::chrono::system_clock::time_point now) const;

private:
    QString folder_;
    QString file_;
};

// A new random identifier for a history entry.
Uuid randomUuid();

} // namespace wordlark
