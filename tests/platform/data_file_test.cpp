/*
 * Fills a folder with empty files, runs the cleanup for two data files and checks which names are
 * left. Only leftovers of the named files may go, since the same folder holds the user's data.
 */
#include "platform/data_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace wordlark {
namespace {

TEST(DataFileTest, OnlyTheTemporaryFilesOfUnfinishedWritesAreRemoved) {
    QTemporaryDir folder;
    // A leftover is a listed name, a dot and exactly six letters or digits. Five, seven or a dash
    // do not match, and settings.json is not on the list.
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {"history.json.aB3dE9", true},   {"vocabulary.json.Zz0000", true},
        {"history.json", false},         {"history-unreadable-1765000000.json", false},
        {"history.json.bak", false},     {"history.json.aB3dE", false},
        {"history.json.aB3dE9x", false}, {"history.json.aB-dE9", false},
        {"settings.json.aB3dE9", false}, {"notes.txt", false},
    };
    for (const auto& file : files) {
        QFile made(folder.filePath(QString::fromUtf8(file.name)));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly)) << file.name;
    }
    DataFile::removeUnfinishedWrites(folder.path(),
                                     {QStringLiteral("history.json"), QStringLiteral("vocabulary.json")});
    for (const auto& file : files) {
        EXPECT_EQ(QFile::exists(folder.filePath(QString::fromUtf8(file.name))), !file.removed) << file.name;
    }
}

} // namespace
} // namespace wordlark
