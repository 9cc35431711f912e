/*
 * Keeps the history list in memory, writes it to the store and hands it to QML as lists of maps.
 * Changes to the list go through setEntries, which compares, stores and signals; the public
 * operations then call save. Both QML lists are built anew on each read, the results by matching
 * the entries against the query. One trouble value drives the notice and also decides whether save
 * may write at all.
 */
#include "app/history_model.h"

#include "history/history_log.h"

#include <QDateTime>
#include <QVariantMap>
#include <algorithm>
#include <exception>

namespace wordlark {

namespace {

// An absent text becomes an invalid QVariant, which QML reads as undefined, so it stays distinct
// from a text that is present but empty.
QVariant optionalText(const std::optional<std::string>& text) {
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

QVariantList listOf(const std::vector<HistoryEntry>& entries) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const HistoryEntry& entry : entries) {
        // QDateTime counts in milliseconds, so any finer part of the entry's time is cut off here.
        const auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(entry.date.time_since_epoch()).count();
        list.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(entry.id.string())},
            {QStringLiteral("date"), QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC)},
            {QStringLiteral("seconds"), entry.seconds},
            {QStringLiteral("transcript"), QString::fromStdString(entry.transcript)},
            {QStringLiteral("summary"), optionalText(entry.summary)},
            {QStringLiteral("modelName"), optionalText(entry.modelName)},
            {QStringLiteral("heard"), optionalText(entry.heard)},
        });
    }
    return list;
}

} // namespace

std::string_view HistoryModel::message(Trouble trouble) {
    switch (trouble) {
    case Trouble::setAside:
        return "전에 말한 것을 읽지 못해 따로 옮겨 두고 새로 시작했어요.";
    case Trouble::locked:
        return "전에 말한 것을 읽지 못했어요. 그 파일을 지키려고 지금은 새로 말한 것을 저장하지 않아요.";
    case Trouble::saveFailed:
        return "기록을 저장하지 못했어요. 방금 바꾼 것이 다음에 켤 때 그대로가 아닐 수 있어요.";
    }
    return {};
}

// Loading waits for the constructor body because it needs the store, the logger and the clock, and
// may already set the trouble. The timer callback captures `this`; the timer is the last member
// declared, so it is destroyed before the text it clears.
HistoryModel::HistoryModel(const QString& folder, Log& log, CopyToClipboard copyToClipboard, Options options,
                           QObject* parent)
    : QObject(parent), store_(folder), logger_(log, "history"), copyToClipboard_(std::move(copyToClipboard)),
      now_(std::move(options.now)),
      copiedReset_(options.makeTimer(options.copiedFor, true, [this] { setCopiedText(std::nullopt); })) {
    load();
    removeExpiredSetAside();
}

void HistoryModel::load() {
    try {
        setEntries(store_.load());
        // A failed write during this prune does not lead to the file being moved aside: save
        // catches the exception itself and reports saveFailed.
        prune();
        return;
    } catch (const std::exception& error) {
        logger_.error(std::string("기록을 읽지 못했다: ") + error.what());
    }
    try {
        store_.moveAside(now_());
        setAside_ = true;
        setTrouble(Trouble::setAside);
    } catch (const std::exception& error) {
        logger_.error(std::string("읽지 못한 기록 파일을 옮기지 못했다: ") + error.what());
        // From here on save returns early, so later changes live only in memory.
        setTrouble(Trouble::locked);
    }
}

void HistoryModel::removeExpiredSetAside() {
    try {
        store_.removeExpiredSetAside(now_());
    } catch (const std::exception& error) {
        logger_.error(std::string("옮겨 둔 기록 파일을 지우지 못했다: ") + error.what());
    }
}

QVariantList HistoryModel::entryList() const {
    return listOf(entries_);
}

QVariantList HistoryModel::resultList() const {
    return listOf(HistoryLog::matching(entries_, query_.toStdString()));
}

QString HistoryModel::troubleMessage() const {
    if (!trouble_) {
        return {};
    }
    const std::string_view text = message(*trouble_);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant HistoryModel::copiedTextValue() const {
    return optionalText(copiedText_);
}

void HistoryModel::setQuery(const QString& query) {
    if (query_ == query) {
        return;
    }
    query_ = query;
    emit queryChanged();
    // Results are computed from the query on reading, so views must read them again even though no
    // entry changed.
    emit resultsChanged();
}

void HistoryModel::add(HistoryEntry entry) {
    setEntries(HistoryLog::adding(std::move(entry), entries_, now_()));
    save();
}

void HistoryModel::prune() {
    std::vector<HistoryEntry> kept = HistoryLog::pruned(entries_, now_());
    if (kept == entries_) {
        return;
    }
    setEntries(std::move(kept));
    save();
}

void HistoryModel::deleteEntry(const QString& id) {
    const std::optional<Uuid> uuid = Uuid::parse(id.toStdString());
    std::vector<HistoryEntry> kept = entries_;
    // An id that does not parse gives an empty optional, which equals no entry's id; nothing is
    // removed then, though the unchanged list is still saved.
    std::erase_if(kept, [&](const HistoryEntry& entry) { return entry.id == uuid; });
    setEntries(std::move(kept));
    save();
}

void HistoryModel::deleteAll() {
    setEntries({});
    save();
}

void HistoryModel::copy(const QString& text) {
    std::string copied = text.toStdString();
    // A failed copy returns before the mark changes, so an earlier text keeps its mark and its
    // running time.
    if (!copyToClipboard_(copied)) {
        logger_.error("기록을 클립보드에 넣지 못했다");
        return;
    }
    setCopiedText(std::move(copied));
    // Started even when the same text is copied again and setCopiedText signals nothing. With the
    // default 1500 ms, copies at 0 and 1000 ms keep the mark until 2500 ms.
    copiedReset_->start();
}

void HistoryModel::save() {
    if (trouble_ == Trouble::locked) {
        return;
    }
    try {
        store_.save(entries_);
    } catch (const std::exception& error) {
        logger_.error(std::string("기록을 저장하지 못했다: ") + error.what());
        setTrouble(Trouble::saveFailed);
        return;
    }
    // Only a save failure is cleared by a later successful write; a set-aside notice already
    // showing is left alone.
    if (trouble_ == Trouble::saveFailed) {
        // The notice of a set-aside file outlives a save failure that hid it.
        setTrouble(setAside_ ? std::optional(Trouble::setAside) : std::nullopt);
    }
}

void HistoryModel::setEntries(std::vector<HistoryEntry> entries) {
    if (entries_ == entries) {
        return;
    }
    // Stored before the signals go out, so a slot that reads the entries or results gets the new
    // list.
    entries_ = std::move(entries);
    emit entriesChanged();
    emit resultsChanged();
}

void HistoryModel::setTrouble(std::optional<Trouble> trouble) {
    if (trouble_ == trouble) {
        return;
    }
    trouble_ = trouble;
    emit troubleChanged();
}

void HistoryModel::setCopiedText(std::optional<std::string> text) {
    if (copiedText_ == text) {
        return;
    }
    copiedText_ = std::move(text);
    emit copiedTextChanged();
}

} // namespace wordlark
