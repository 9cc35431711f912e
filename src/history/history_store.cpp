/*
 * Connects the history list to its file: load() reads bytes and decodes them, save() encodes and
 * writes them, and moveAside() renames a file under a name that removeExpiredSetAside() later
 * recognizes. The object holds only the two paths, so each call works on what is on disk at that
 * moment. To keep unreadable contents, moveAside() has to run before the next save(), which
 * replaces the file.
 */
#include "history/history_store.h"

#include "history/history_codec.h"
#include "history/history_set_aside.h"
#include "platform/data_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>
#include <system_error>

namespace wordlark {

HistoryStore::HistoryStore(const QString& folder)
    : folder_(folder), file_(QDir(folder).filePath(QString::fromLatin1(fileName))) {}

std::vector<HistoryEntry> HistoryStore::load() const {
    const std::optional<QByteArray> bytes = DataFile::read(file_);
    if (!bytes) {
        return {};
    }
    return HistoryCodec::decode(
        std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
}

void HistoryStore::save(const std::vector<HistoryEntry>& entries) const {
    DataFile::write(file_, QByteArray::fromStdString(HistoryCodec::encode(entries)));
}

QString HistoryStore::moveAside(std::chrono::system_clock::time_point now) const {
    return DataFile::moveAside(file_, QString::fromStdString(HistorySetAside::name(now)));
}

void HistoryStore::removeExpiredSetAside(std::chrono::system_clock::time_point now) const {
    // Without a folder there is nothing to delete, and listing it would report an error.
    if (!QFileInfo::exists(folder_)) {
        return;
    }
    // std::filesystem rather than QDir, because a folder that cannot be listed must be reported, not
    // mistaken for an empty one.
    const std::filesystem::path folder(QFile::encodeName(folder_).toStdString());
    // One error code serves opening, stepping and deleting. A failed deletion throws inside the
    // loop, so an error left after it comes from the listing.
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (!HistorySetAside::expired(path.filename().string(), now)) {
            continue;
        }
        std::filesystem::remove(path, error);
        if (error) {
            throw DataFileError("could not delete " + path.string() + ": " + error.message());
        }
    }
    if (error) {
        throw DataFileError("could not list " + folder.string() + ": " + error.message());
    }
}

// QUuid writes lower-case digits; parse() turns them into the upper-case form that Uuid compares
// by.
Uuid randomUuid() {
    // QUuid's text always has the hyphenated form that Uuid accepts.
    return *Uuid::parse(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
}

} // namespace wordlark
