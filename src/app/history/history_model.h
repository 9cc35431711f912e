#pragma once

#include "app/common/model_timer.h"
#include "app/common/row_list_model.h"
#include "history/history_entry.h"
#include "history/history_log.h"
#include "history/history_store.h"
#include "platform/log.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unicode/calendar.h>
#include <vector>

namespace wordlark {

class HistoryModel;

// An entry shown by a history list, shared with the history model, so that following a search of a long list
// copies no entry and a row that stays is seen unchanged without comparing its texts.
struct HistoryRow {
    std::shared_ptr<const HistoryEntry> entry;

    // The id lives in the shared entry, which stays put while the rows move.
    std::string_view id() const { return entry->id.string(); }
    bool operator==(const HistoryRow& other) const { return entry == other.entry || *entry == *other.entry; }
};

// Entries of the history as cards: "entryId", "mainText" (the polished text, else the transcript),
// "transcript", "heardLine" (empty when the vocabulary changed nothing), "hasDisclosure", "metaLine",
// "copyLabel" and "transcriptCopyLabel". The texts that depend on the clock and on the copied text are made
// when a view reads them, so a change of the list costs no more than its rows.
class HistoryEntryList : public wordlark::RowList<HistoryRow, &HistoryRow::id, KeyedRows<HistoryRow>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the history model")

public:
    enum Role {
        entryIdRole = Qt::UserRole + 1,
        mainTextRole,
        transcriptRole,
        heardLineRole,
        hasDisclosureRole,
        metaLineRole,
        copyLabelRole,
        transcriptCopyLabelRole,
    };

    explicit HistoryEntryList(const HistoryModel& history, QObject* parent = nullptr);

    // The entries shown, in order.
    std::vector<HistoryEntry> entries() const;
    // The meta lines read differently after the clock moved on.
    void timeChanged();
    // The copy buttons read differently after another text was copied.
    void copiedTextChanged();

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void rowsChanged(const QList<int>& roles);

    const HistoryModel& history_;
};

// The dictations of the last seven days, newest first, kept in memory and saved after every change. When
// the stored file could be neither read nor moved aside, nothing is saved for the rest of the run, so that
// file is never overwritten. Main thread only.
class HistoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The entries that match `query`, in order; `entries` itself is never filtered.
    Q_PROPERTY(wordlark::HistoryEntryList* results READ results CONSTANT)
    // The newest entries, as many as the home screen shows.
    Q_PROPERTY(wordlark::HistoryEntryList* recent READ recent CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY entriesChanged)
    // The history holds more entries than `recent`.
    Q_PROPERTY(bool showsAllLink READ showsAllLink NOTIFY entriesChanged)
    // What stands in place of `results` when it is empty; all empty otherwise.
    Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY resultsChanged)
    Q_PROPERTY(QString placeholderTitle READ placeholderTitle NOTIFY resultsChanged)
    Q_PROPERTY(QString placeholderSymbol READ placeholderSymbol NOTIFY resultsChanged)
    Q_PROPERTY(QString placeholderDescription READ placeholderDescription NOTIFY resultsChanged)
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

    std::vector<HistoryEntry> entries() const;
    std::optional<Trouble> trouble() const { return trouble_; }
    const std::optional<std::string>& copiedText() const { return copiedText_; }
    const QString& query() const { return query_; }
    const HistoryStore& store() const { return store_; }
    std::chrono::system_clock::time_point now() const { return now_(); }
    // The calendar that dates the entries: the user's, in the user's time zone.
    const icu::Calendar& calendar() const { return *calendar_; }

    HistoryEntryList* results() { return &results_; }
    HistoryEntryList* recent() { return &recent_; }
    bool isEmpty() const { return items_.empty(); }
    bool showsAllLink() const;
    bool showsPlaceholder() const;
    QString placeholderTitle() const;
    QString placeholderSymbol() const;
    QString placeholderDescription() const;
    QString troubleMessage() const;
    QVariant copiedTextValue() const;

    void setQuery(const QString& query);

    // Puts a finished dictation in front, reads every card's time afresh and saves.
    void add(HistoryEntry entry);
    // Drops expired entries, saving only when something was dropped. Called whenever a screen of the history
    // appears, so the cards' times are read afresh too.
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
    // An entry, shared with the rows that show it, and its texts folded for the search.
    struct Item {
        std::shared_ptr<const HistoryEntry> entry;
        std::shared_ptr<const HistoryLog::SearchForm> form;
    };

    void load();
    void removeExpiredSetAside();
    void setEntries(std::vector<HistoryEntry> entries);
    std::vector<Item> itemsFor(std::vector<HistoryEntry> entries) const;
    void setTrouble(std::optional<Trouble> trouble);
    void setCopiedText(std::optional<std::string> text);
    void updateResults();
    void updateRows();
    // Every card's time label is read again.
    void refreshTimes();

    HistoryStore store_;
    Logger logger_;
    CopyToClipboard copyToClipboard_;
    Clock now_;
    std::unique_ptr<icu::Calendar> calendar_;
    std::vector<Item> items_;
    std::optional<Trouble> trouble_;
    // The stored file was set aside at start; that notice stays for the run.
    bool setAside_ = false;
    std::optional<std::string> copiedText_;
    QString query_;
    // Clears copiedText; restarted by every copy. Owned by the model, so it ends with it.
    std::unique_ptr<ModelTimer> copiedReset_;
    HistoryEntryList results_;
    HistoryEntryList recent_;
};

} // namespace wordlark
