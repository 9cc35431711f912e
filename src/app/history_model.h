#pragma once

#include "app/model_timer.h"
#include "history/history_entry.h"
#include "history/history_store.h"
#include "platform/log.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark {

// The dictations of the last seven days, newest first, kept in memory and saved after every change. When
// the stored file could be neither read nor moved aside, nothing is saved for the rest of the run, so that
// file is never overwritten. Main thread only.
class HistoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // Each entry as a map: "id" (string), "date" (QDateTime), "seconds" (number), "transcript" (string), and
    // "summary", "modelName", "heard" (strings, or undefined when absent).
    Q_PROPERTY(QVariantList entries READ entryList NOTIFY entriesChanged)
    // The entries that match `query`, in the same form; `entries` itself is never filtered.
    Q_PROPERTY(QVariantList results READ resultList NOTIFY resultsChanged)
    Q_PROPERTY(QString troubleMessage READ troubleMessage NOTIFY troubleChanged)
    // The text copied last, for 1.5 seconds; undefined otherwise.
    Q_PROPERTY(QVariant copiedText READ copiedTextValue NOTIFY copiedTextChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)

public:
    enum class Trouble { setAside, locked, saveFailed };
    Q_ENUM(Trouble)

    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Puts a text on the clipboard; false when that failed.
    using CopyToClipboard = std::function<bool(const std::string& text)>;

    struct Options {
        Clock now = std::chrono::system_clock::now;
        // How long a copied text stays marked as copied.
        std::chrono::milliseconds copiedFor{1500};
        MakeTimer makeTimer = makeQtTimer;
    };

    static std::string_view message(Trouble trouble);

    // Loads the history of `folder`, drops expired entries and deletes expired set-aside files.
    HistoryModel(const QString& folder, Log& log, CopyToClipboard copyToClipboard, Options options,
                 QObject* parent = nullptr);
    HistoryModel(const QString& folder, Log& log, CopyToClipboard copyToClipboard, QObject* parent = nullptr)
        : HistoryModel(folder, log, std::move(copyToClipboard), Options{}, parent) {}

    const std::vector<HistoryEntry>& entries() const { return entries_; }
    std::optional<Trouble> trouble() const { return trouble_; }
    const std::optional<std::string>& copiedText() const { return copiedText_; }
    const QString& query() const { return query_; }
    const HistoryStore& store() const { return store_; }

    QVariantList entryList() const;
    QVariantList resultList() const;
    QString troubleMessage() const;
    QVariant copiedTextValue() const;

    void setQuery(const QString& query);

    // Puts a finished dictation in front and saves.
    void add(HistoryEntry entry);
    // Drops expired entries, saving only when something was dropped.
    Q_INVOKABLE void prune();
    // Removes every entry with that id and saves.
    Q_INVOKABLE void deleteEntry(const QString& id);
    Q_INVOKABLE void deleteAll();
    // Puts the text on the clipboard and marks it copied for a while.
    Q_INVOKABLE void copy(const QString& text);
    // Writes the list, unless locked.
    void save();

signals:
    void entriesChanged();
    void resultsChanged();
    void troubleChanged();
    void copiedTextChanged();
    void queryChanged();

private:
    void load();
    void removeExpiredSetAside();
    void setEntries(std::vector<HistoryEntry> entries);
    void setTrouble(std::optional<Trouble> trouble);
    void setCopiedText(std::optional<std::string> text);

    HistoryStore store_;
    Logger logger_;
    CopyToClipboard copyToClipboard_;
    Clock now_;
    std::vector<HistoryEntry> entries_;
    std::optional<Trouble> trouble_;
    // The stored file was set aside at start; that notice stays for the run.
    bool setAside_ = false;
    std::optional<std::string> copiedText_;
    QString query_;
    // Clears copiedText; restarted by every copy. Owned by the model, so it ends with it.
    std::unique_ptr<ModelTimer> copiedReset_;
};

} // namespace wordlark
