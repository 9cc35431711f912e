/*
 * Keeps the list of dictated entries in memory, mirrors it to disk through a store, and shows it
 * as two row lists: the matches of the query and the most recent entries. A change builds a new
 * entry list, passes it to `setEntries`, which refreshes both lists and signals, and then calls
 * `save`. Time and copy labels are not stored but worked out in `data` from the model's clock and
 * last copied text, so the model has to tell the lists when either changes. A load or save failure
 * is kept as a trouble for the screen, and one kind of it blocks saving.
 */
#include "app/history/history_model.h"

#include "app/history/history_texts.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_map>

namespace wordlark {

namespace {

// The length is passed along because a string view need not end in a null character.
QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// No text becomes an invalid `QVariant`, which QML sees as undefined, so it stays distinct from an
// empty text.
QVariant optionalText(const std::optional<std::string>& text) {
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

// ICU gives a calendar for the default locale and time zone, owned by the caller. A failure
// throws, and so fails the model's construction.
std::unique_ptr<icu::Calendar> currentCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
    if (U_FAILURE(status) || !calendar) {
        throw std::runtime_error(std::string("no calendar: ") + u_errorName(status));
    }
    return calendar;
}

} // namespace

// Keeps just a reference, since the model is still being constructed at this point; its clock,
// calendar and copied text are read later, in `data`.
HistoryEntryList::HistoryEntryList(const HistoryModel& history, QObject* parent)
    : RowList(parent), history_(history) {}

std::vector<HistoryEntry> HistoryEntryList::entries() const {
    std::vector<HistoryEntry> shown;
    shown.reserve(rows().size());
    for (std::size_t row = 0; row < rows().size(); ++row) {
        shown.push_back(*rows()[row].entry);
    }
    return shown;
}

// The meta line is the one role computed from the current time, so views need not read the others
// again.
void HistoryEntryList::timeChanged() {
    rowsChanged({metaLineRole});
}

void HistoryEntryList::copiedTextChanged() {
    rowsChanged({copyLabelRole, transcriptCopyLabelRole});
}

void HistoryEntryList::rowsChanged(const QList<int>& roles) {
    // An empty list has no last row: `index(-1)` would be invalid. With three rows, one signal
    // covers rows 0 to 2.
    if (!rows().empty()) {
        emit dataChanged(index(0), index(rowCount() - 1), roles);
    }
}

QVariant HistoryEntryList::data(const QModelIndex& index, int role) const {
    const HistoryRow* row = rowAt(index);
    if (row == nullptr) {
        return {};
    }
    const HistoryEntry& entry = *row->entry;
    switch (role) {
    case entryIdRole:
        return QString::fromStdString(entry.id.string());
    case mainTextRole:
        return QString::fromStdString(HistoryTexts::mainText(entry));
    case transcriptRole:
        return QString::fromStdString(entry.transcript);
    case heardLineRole:
        return QString::fromStdString(HistoryTexts::heardLine(entry));
    case hasDisclosureRole:
        return HistoryTexts::hasDisclosure(entry);
    case metaLineRole:
        return QString::fromStdString(HistoryTexts::metaLine(entry, history_.now(), history_.calendar()));
    case copyLabelRole:
        // The copied state is tracked by text, not by entry id, so two rows with the same text
        // show the same label.
        return qString(HistoryTexts::copyLabel(HistoryTexts::copyTitle, history_.copiedText(),
                                               HistoryTexts::mainText(entry)));
    case transcriptCopyLabelRole:
        return qString(HistoryTexts::copyLabel(HistoryTexts::copyTranscriptTitle, history_.copiedText(),
                                               entry.transcript));
    default:
        return {};
    }
}

// These are the names that QML delegates bind to; renaming one here breaks them without a compile
// error.
QHash<int, QByteArray> HistoryEntryList::roleNames() const {
    return {{entryIdRole, "entryId"},
            {mainTextRole, "mainText"},
            {transcriptRole, "transcript"},
            {heardLineRole, "heardLine"},
            {hasDisclosureRole, "hasDisclosure"},
            {metaLineRole, "metaLine"},
            {copyLabelRole, "copyLabel"},
            {transcriptCopyLabelRole, "transcriptCopyLabel"}};
}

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

// `options.now` is the one option moved from, so the timer's options are still intact when read.
// Loading waits for the body because it fills both row lists, which must exist by then.
HistoryModel::HistoryModel(const QString& folder, Log& log, CopyToClipboard copyToClipboard, Options options,
                           QObject* parent)
    : QObject(parent), store_(folder), logger_(log, "history"), copyToClipboard_(std::move(copyToClipboard)),
      now_(std::move(options.now)), calendar_(currentCalendar()),
      copiedReset_(options.makeTimer(options.copiedFor, true, [this] { setCopiedText(std::nullopt); })),
      results_(*this, this), recent_(*this, this) {
    load();
    removeExpiredSetAside();
}

void HistoryModel::load() {
    try {
        setEntries(store_.load());
        // Runs right after loading, so entries that expired while the program was closed are
        // dropped from the screen and from the file.
        prune();
        return;
    } catch (const std::exception& error) {
        logger_.error(std::string("기록을 읽지 못했다: ") + error.what());
    }
    // An unreadable file is moved out of the way first, so that the next save does not overwrite
    // it.
    try {
        store_.moveAside(now_());
        // Remembered apart from the trouble, because a later save failure replaces the trouble and
        // `save` needs to restore this one.
        setAside_ = true;
        setTrouble(Trouble::setAside);
    } catch (const std::exception& error) {
        logger_.error(std::string("읽지 못한 기록 파일을 옮기지 못했다: ") + error.what());
        // The unreadable file is still in place, so `save` refuses to write from now on.
        setTrouble(Trouble::locked);
    }
}

void HistoryModel::removeExpiredSetAside() {
    try {
        store_.removeExpiredSetAside(now_());
    } catch (const std::exception& error) {
        // Logged without a trouble: a leftover file does not affect the history in use.
        logger_.error(std::string("옮겨 둔 기록 파일을 지우지 못했다: ") + error.what());
    }
}

bool HistoryModel::showsAllLink() const {
    return HistoryTexts::showsAllLink(items_.size());
}

bool HistoryModel::showsPlaceholder() const {
    // Both counts are passed because they tell two empty screens apart: 0 entries and 0 results is
    // an empty history, 12 entries and 0 results is a query without a match. The title, symbol and
    // description below make the same call, so they agree with this answer.
    return HistoryTexts::placeholder(items_.size(), static_cast<std::size_t>(results_.rowCount()), thisSystem)
        .has_value();
}

QString HistoryModel::placeholderTitle() const {
    const auto shown =
        HistoryTexts::placeholder(items_.size(), static_cast<std::size_t>(results_.rowCount()), thisSystem);
    return shown ? QString::fromStdString(shown->title) : QString();
}

QString HistoryModel::placeholderSymbol() const {
    const auto shown =
        HistoryTexts::placeholder(items_.size(), static_cast<std::size_t>(results_.rowCount()), thisSystem);
    return shown ? QString::fromStdString(shown->symbol) : QString();
}

QString HistoryModel::placeholderDescription() const {
    const auto shown =
        HistoryTexts::placeholder(items_.size(), static_cast<std::size_t>(results_.rowCount()), thisSystem);
    return shown ? QString::fromStdString(shown->description) : QString();
}

QString HistoryModel::troubleMessage() const {
    if (!trouble_) {
        return {};
    }
    return qString(message(*trouble_));
}

QVariant HistoryModel::copiedTextValue() const {
    return optionalText(copiedText_);
}

void HistoryModel::setQuery(const QString& query) {
    if (query_ == query) {
        return;
    }
    // The rows are replaced before either signal, so slots see results that fit the new query. The
    // recent list does not depend on the query and is left alone.
    query_ = query;
    updateResults();
    emit queryChanged();
    emit resultsChanged();
}

// Copies each entry in full, because the rules in `HistoryLog` and the store work on plain lists
// while the items hold shared, constant ones.
std::vector<HistoryEntry> HistoryModel::entries() const {
    std::vector<HistoryEntry> entries;
    entries.reserve(items_.size());
    for (const Item& item : items_) {
        entries.push_back(*item.entry);
    }
    return entries;
}

void HistoryModel::add(HistoryEntry entry) {
    setEntries(HistoryLog::adding(std::move(entry), entries(), now_()));
    // The entries already shown were dated against an earlier now: "오후 3:07" may have become "어제 오후
    // 3:07".
    refreshTimes();
    save();
}

void HistoryModel::prune() {
    // Comes first so that the dates are refreshed even when nothing has expired and the method
    // returns early.
    refreshTimes();
    std::vector<HistoryEntry> kept = HistoryLog::pruned(entries(), now_());
    // Pruning only drops entries.
    if (kept.size() == items_.size()) {
        return;
    }
    setEntries(std::move(kept));
    save();
}

void HistoryModel::deleteEntry(const QString& id) {
    const std::optional<Uuid> uuid = Uuid::parse(id.toStdString());
    std::vector<HistoryEntry> kept = entries();
    // An id that does not parse gives an empty optional, which equals no entry's id, so nothing is
    // removed. Entries that share the id are all removed.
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
    // On failure the copied text stays as it was, so no button claims a copy that did not happen.
    if (!copyToClipboard_(copied)) {
        logger_.error("기록을 클립보드에 넣지 못했다");
        return;
    }
    setCopiedText(std::move(copied));
    // Started even when the same text is copied again, where `setCopiedText` changes nothing. Its
    // callback from the constructor clears the copied text.
    copiedReset_->start();
}

void HistoryModel::save() {
    if (trouble_ == Trouble::locked) {
        return;
    }
    try {
        store_.save(entries());
    } catch (const std::exception& error) {
        logger_.error(std::string("기록을 저장하지 못했다: ") + error.what());
        // The change stays in memory and on the screen. Each save writes the full list, so the
        // next one that succeeds also stores what this one missed.
        setTrouble(Trouble::saveFailed);
        return;
    }
    // Success takes back only the notice of a failed save; a set-aside notice on display stays.
    if (trouble_ == Trouble::saveFailed) {
        // The notice of a set-aside file outlives a save failure that hid it.
        setTrouble(setAside_ ? std::optional(Trouble::setAside) : std::nullopt);
    }
}

void HistoryModel::setEntries(std::vector<HistoryEntry> entries) {
    std::vector<Item> items = itemsFor(std::move(entries));
    // Comparing pointers is enough, because `itemsFor` reuses the shared copy of an entry that has
    // not changed. A different order counts as a change.
    const auto sameEntry = [](const Item& a, const Item& b) {
        return a.entry == b.entry;
    };
    if (std::equal(items.begin(), items.end(), items_.begin(), items_.end(), sameEntry)) {
        return;
    }
    items_ = std::move(items);
    updateRows();
    emit entriesChanged();
    emit resultsChanged();
}

std::vector<HistoryModel::Item> HistoryModel::itemsFor(std::vector<HistoryEntry> entries) const {
    // An entry that is here already keeps its shared copy and its folded texts: a change folds only the new
    // entries, and the rows of the others are seen unchanged. Ids may repeat in a damaged file.
    std::unordered_multimap<std::string_view, const Item*> present;
    // The map points into `items_`, which must therefore stay unchanged until this method returns.
    present.reserve(items_.size());
    for (const Item& item : items_) {
        present.emplace(item.entry->id.string(), &item);
    }
    std::vector<Item> items;
    items.reserve(entries.size());
    for (HistoryEntry& entry : entries) {
        const auto [first, last] = present.equal_range(entry.id.string());
        // A matching id is not enough: an entry whose content changed under the same id gets a new
        // copy and a new search form. Adding one entry to 200 unchanged ones finds 200 here and
        // folds one.
        const auto same =
            std::find_if(first, last, [&](const auto& place) { return *place.second->entry == entry; });
        if (same != last) {
            items.push_back(*same->second);
            continue;
        }
        // Built before the next line moves the entry away; the other way round it would fold a
        // moved-from entry.
        auto form = std::make_shared<const HistoryLog::SearchForm>(entry);
        items.push_back({std::make_shared<const HistoryEntry>(std::move(entry)), std::move(form)});
    }
    return items;
}

void HistoryModel::updateResults() {
    // The query is prepared once and then matched against each item's ready-made form, so typing
    // does not fold the entries again. The rows found keep the list's order and share its entries.
    const HistoryLog::Query search(query_.toStdString());
    std::vector<HistoryRow> found;
    for (const Item& item : items_) {
        if (search.matches(*item.form)) {
            found.push_back({item.entry});
        }
    }
    results_.replace(std::move(found));
}

void HistoryModel::updateRows() {
    updateResults();
    std::vector<HistoryRow> newest;
    // Takes from the front of the list, so this relies on the newest entries coming first. The
    // smaller of the two counts keeps a short history from being read past its end.
    for (std::size_t i = 0; i < std::min(items_.size(), HistoryTexts::recentCount); ++i) {
        newest.push_back({items_[i].entry});
    }
    recent_.replace(std::move(newest));
}

void HistoryModel::refreshTimes() {
    results_.timeChanged();
    recent_.timeChanged();
}

void HistoryModel::setTrouble(std::optional<Trouble> trouble) {
    if (trouble_ == trouble) {
        return;
    }
    trouble_ = trouble;
    emit troubleChanged();
}

void HistoryModel::setCopiedText(std::optional<std::string> text) {
    // Clearing a text that is already empty stops here, so it signals nothing.
    if (copiedText_ == text) {
        return;
    }
    copiedText_ = std::move(text);
    // Both lists are told, since the same entry can appear in each with its own copy button.
    results_.copiedTextChanged();
    recent_.copiedTextChanged();
    emit copiedTextChanged();
}

} // namespace wordlark
