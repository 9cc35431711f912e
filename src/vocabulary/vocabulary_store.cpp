/*
 * Connects the vocabulary list to its file: the codec does the text, DataFile the reading, writing
 * and renaming. The object holds only the path, so each load reads the file anew.
 */
#include "vocabulary/vocabulary_store.h"

#include "platform/data_file.h"
#include "vocabulary/vocabulary_codec.h"

#include <QDir>

namespace wordlark {

VocabularyStore::VocabularyStore(const QString& folder)
    : file_(QDir(folder).filePath(QString::fromLatin1(fileName))) {}

std::optional<std::vector<VocabularyEntry>> VocabularyStore::load() const {
    const std::optional<QByteArray> bytes = DataFile::read(file_);
    // No file is different from a stored empty list, which comes back as an empty vector.
    if (!bytes) {
        return std::nullopt;
    }
    // The view borrows from `bytes`, which lives until decode() has returned.
    return VocabularyCodec::decode(
        std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
}

void VocabularyStore::save(const std::vector<VocabularyEntry>& entries) const {
    DataFile::write(file_, QByteArray::fromStdString(VocabularyCodec::encode(entries)));
}

QString VocabularyStore::moveAside(std::chrono::system_clock::time_point now) const {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return DataFile::moveAside(file_, QStringLiteral("vocabulary-unreadable-%1.json").arg(seconds));
}

} // namespace wordlark
