#include "platform/settings_store.h"
#include "support/fake_log.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

class SettingsStoreTest : public testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("Wordlark/settings.json")); }

    QByteArray fileContents() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeFile(const QByteArray& contents) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).path()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QStringList setAside() const {
        return QDir(QFileInfo(path()).path())
            .entryList({QStringLiteral("settings-unreadable-*.json")}, QDir::Files);
    }

    QTemporaryDir folder;
    fakes::FakeLog log;
};

TEST_F(SettingsStoreTest, KeepsTypesAcrossRuns) {
    {
        const auto store = makeSettingsStore(path(), log);
        EXPECT_FALSE(store->contains(QStringLiteral("autoPaste")));
        EXPECT_FALSE(store->value(QStringLiteral("autoPaste")).isValid());
        store->setValue(QStringLiteral("autoPaste"), true);
        store->setValue(QStringLiteral("summaryModel"), QStringLiteral("gpt-6-luna"));
        store->setValue(QStringLiteral("submitApps"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        store->setValue(QStringLiteral("empty"), QStringList{});
        store->setValue(QStringLiteral("count"), qint64{7});
        store->setValue(QStringLiteral("looksTrue"), QStringLiteral("true"));
    }
    const auto store = makeSettingsStore(path(), log);
    EXPECT_EQ(store->value(QStringLiteral("autoPaste")).typeId(), QMetaType::Bool);
    EXPECT_EQ(store->value(QStringLiteral("autoPaste")).toBool(), true);
    EXPECT_EQ(store->value(QStringLiteral("summaryModel")), QVariant(QStringLiteral("gpt-6-luna")));
    EXPECT_EQ(store->value(QStringLiteral("submitApps")).toStringList(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(store->contains(QStringLiteral("empty")));
    EXPECT_TRUE(store->value(QStringLiteral("empty")).toList().isEmpty());
    EXPECT_EQ(store->value(QStringLiteral("count")).toLongLong(), 7);
    EXPECT_NE(store->value(QStringLiteral("count")).typeId(), QMetaType::Bool);
    EXPECT_EQ(store->value(QStringLiteral("looksTrue")).typeId(), QMetaType::QString);
}

TEST_F(SettingsStoreTest, WritesAtOnceAndRemoves) {
    const auto store = makeSettingsStore(path(), log);
    store->setValue(QStringLiteral("audioInputID"), QStringLiteral("mic-1"));
    EXPECT_TRUE(fileContents().contains("mic-1"));
    store->remove(QStringLiteral("audioInputID"));
    EXPECT_FALSE(fileContents().contains("audioInputID"));
    EXPECT_FALSE(makeSettingsStore(path(), log)->contains(QStringLiteral("audioInputID")));
}

TEST_F(SettingsStoreTest, ReadsAFileWrittenByHand) {
    writeFile(R"({"terminalPaste": false, "submitApps": ["x", 3], "summaryOn": 1})");
    const auto store = makeSettingsStore(path(), log);
    EXPECT_EQ(store->value(QStringLiteral("terminalPaste")), QVariant(false));
    EXPECT_EQ(store->value(QStringLiteral("submitApps")).toList().size(), 2);
    EXPECT_NE(store->value(QStringLiteral("summaryOn")).typeId(), QMetaType::Bool);
}

TEST_F(SettingsStoreTest, SetsAnUnreadableFileAsideInsteadOfWritingOverIt) {
    const QByteArray spoilt = R"({"autoPaste": tru)";
    writeFile(spoilt);
    const auto store = makeSettingsStore(path(), log);
    EXPECT_FALSE(store->contains(QStringLiteral("autoPaste")));
    store->setValue(QStringLiteral("autoPaste"), true);

    const QStringList aside = setAside();
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QFileInfo(path()).dir().filePath(aside.front()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), spoilt);
    EXPECT_EQ(makeSettingsStore(path(), log)->value(QStringLiteral("autoPaste")), QVariant(true));
}

TEST_F(SettingsStoreTest, AFileSpoiltWhileRunningIsSetAsideBeforeTheNextWrite) {
    const auto store = makeSettingsStore(path(), log);
    store->setValue(QStringLiteral("summaryOn"), false);
    writeFile("[1, 2]");
    store->setValue(QStringLiteral("autoPaste"), true);

    const QStringList aside = setAside();
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QFileInfo(path()).dir().filePath(aside.front()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("[1, 2]"));
    EXPECT_EQ(makeSettingsStore(path(), log)->value(QStringLiteral("autoPaste")), QVariant(true));
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAnEmptyStore) {
    writeFile("");
    const auto store = makeSettingsStore(path(), log);
    store->setValue(QStringLiteral("autoPaste"), false);
    EXPECT_TRUE(setAside().isEmpty());
    EXPECT_EQ(makeSettingsStore(path(), log)->value(QStringLiteral("autoPaste")), QVariant(false));
}

TEST_F(SettingsStoreTest, AFailedSaveIsLoggedAndTheValueStaysForThisRun) {
    // A file where the settings folder belongs: nothing can be written there, whoever runs the test.
    const QString blocker = QFileInfo(path()).path();
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto store = makeSettingsStore(path(), log);
    store->setValue(QStringLiteral("autoPaste"), true);
    store->remove(QStringLiteral("audioInputID"));
    EXPECT_EQ(store->value(QStringLiteral("autoPaste")), QVariant(true));
    ASSERT_EQ(log.lines.size(), 2u);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.category, "setup");
        EXPECT_EQ(line.level, LogLevel::error);
        EXPECT_EQ(line.message, "설정을 저장하지 못했다: " + path().toStdString() + "에 쓸 수 없다");
    }

    // Once the folder can be made, the next write saves everything set meanwhile, and logs nothing.
    ASSERT_TRUE(QFile::remove(blocker));
    store->setValue(QStringLiteral("terminalPaste"), false);
    EXPECT_EQ(log.lines.size(), 2u);
    const auto reread = makeSettingsStore(path(), log);
    EXPECT_EQ(reread->value(QStringLiteral("terminalPaste")), QVariant(false));
    EXPECT_EQ(reread->value(QStringLiteral("autoPaste")), QVariant(true));
}

} // namespace
} // namespace wordlark
