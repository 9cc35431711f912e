#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace wordlark {

// The rows of a list model that follows new lists by key (RowListModel::followByKey). While a new list is
// followed, the rows already placed and the old rows still to visit sit at the two ends of one vector with a
// gap between them: every removal and insertion happens at the gap and moves no other row, so following
// costs time in proportion to the lengths of the two lists, not to their product.
template <typename T>
class KeyedRows {
public:
    std::size_t size() const { return rows_.size() - gap_; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t row) const { return rows_[row < placed_ ? row : row + gap_]; }

private:
    friend class RowListModel;

    std::vector<T> rows_;
    // Rows before the gap; when there is no gap, the index above reads the vector as it is.
    std::size_t placed_ = 0;
    std::size_t gap_ = 0;
};

// A list model whose rows follow a vector. A new vector is told to the views row by row: rows that stay keep
// their place (and report a change of content), rows that went are removed and new rows are inserted where
// they stand, so a list view keeps its scroll position and its delegates.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit RowListModel(QObject* parent = nullptr);

    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    // Makes `rows` equal to `next`; `same` tells whether two rows stand for the same item.
    template <typename T, typename Same>
    void follow(std::vector<T>& rows, std::vector<T> next, Same same);

    // follow() for long lists, with the same outcome: rows are told apart by `key` (a hashable value, or a
    // view into data that stays put when a row moves), so placing a row costs no search, and a stretch of
    // rows that go, or come, is one removal or insertion.
    template <typename T, typename Key>
    void followByKey(KeyedRows<T>& rows, std::vector<T> next, Key key);
};

// A RowListModel over `Row`s told apart by `key`, a member of Row or a member function naming its item. It
// keeps the rows (in a vector, or in KeyedRows for long lists), counts them, follows a new list with
// replace() and finds the row of an index, so that a subclass states only its roles: data(), reading rows
// through rowAt(), and roleNames(). moc takes no templates, so the QML type registration cannot see through
// this one to RowListModel: QML reads a list's count from its view rather than from the model.
template <typename RowType, auto key, typename Rows = std::vector<RowType>>
class RowList : public RowListModel {
public:
    using Row = RowType;

    explicit RowList(QObject* parent = nullptr) : RowListModel(parent) {}
    explicit RowList(std::vector<Row> rows, QObject* parent = nullptr)
        : RowListModel(parent), rows_(std::move(rows)) {}

    const Rows& rows() const { return rows_; }
    // Makes the rows those of `next`, row by row: a row whose key stays keeps its place.
    void replace(std::vector<Row> next) { followRows(rows_, std::move(next)); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

protected:
    // The row `index` stands for; null when it stands for none.
    const Row* rowAt(const QModelIndex& index) const {
        if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) {
            return nullptr;
        }
        return &rows_[static_cast<std::size_t>(index.row())];
    }

private:
    static decltype(auto) keyOf(const Row& row) { return std::invoke(key, row); }

    void followRows(std::vector<Row>& rows, std::vector<Row> next) {
        follow(rows, std::move(next), [](const Row& a, const Row& b) { return keyOf(a) == keyOf(b); });
    }
    void followRows(KeyedRows<Row>& rows, std::vector<Row> next) {
        followByKey(rows, std::move(next), [](const Row& row) { return keyOf(row); });
    }

    Rows rows_;
};

template <typename T, typename Same>
void RowListModel::follow(std::vector<T>& rows, std::vector<T> next, Same same) {
    const auto before = rows.size();
    std::size_t row = 0;
    std::size_t wanted = 0;
    while (wanted < next.size()) {
        if (row < rows.size() && same(rows[row], next[wanted])) {
            if (!(rows[row] == next[wanted])) {
                rows[row] = std::move(next[wanted]);
                emit dataChanged(index(static_cast<int>(row)), index(static_cast<int>(row)));
            }
            ++row;
            ++wanted;
            continue;
        }
        const auto later = row < rows.size()
                               ? std::find_if(next.begin() + static_cast<std::ptrdiff_t>(wanted), next.end(),
                                              [&](const T& candidate) { return same(rows[row], candidate); })
                               : next.end();
        if (row < rows.size() && later == next.end()) {
            beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
            endRemoveRows();
            continue;
        }
        // The rows before the next one that stays (or all that are left) are new here.
        const auto added = static_cast<std::size_t>(later - next.begin()) - wanted;
        beginInsertRows({}, static_cast<int>(row), static_cast<int>(row + added - 1));
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(row),
                    std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(wanted)),
                    std::make_move_iterator(later));
        endInsertRows();
        row += added;
        wanted += added;
    }
    if (row < rows.size()) {
        beginRemoveRows({}, static_cast<int>(row), static_cast<int>(rows.size() - 1));
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row), rows.end());
        endRemoveRows();
    }
    if (rows.size() != before) {
        emit countChanged();
    }
}

template <typename T, typename Key>
void RowListModel::followByKey(KeyedRows<T>& rows, std::vector<T> next, Key key) {
    // Where each key first stands in `next`, and from each place the next place of the same key: a row stays
    // when its key still stands at or after the place reached, as with follow(). The place reached only
    // grows, so places behind it are dropped as they are passed.
    constexpr std::size_t nowhere = std::numeric_limits<std::size_t>::max();
    std::unordered_map<std::decay_t<std::invoke_result_t<Key&, const T&>>, std::size_t> first;
    first.reserve(next.size());
    std::vector<std::size_t> sameKeyAfter(next.size(), nowhere);
    for (std::size_t i = next.size(); i-- > 0;) {
        const auto [found, added] = first.try_emplace(key(next[i]), i);
        if (!added) {
            sameKeyAfter[i] = found->second;
            found->second = i;
        }
    }
    const auto placeFrom = [&](const T& row, std::size_t wanted) -> std::optional<std::size_t> {
        const auto found = first.find(key(row));
        if (found == first.end()) {
            return std::nullopt;
        }
        std::size_t& place = found->second;
        while (place != nowhere && place < wanted) {
            place = sameKeyAfter[place];
        }
        return place == nowhere ? std::nullopt : std::optional(place);
    };

    std::vector<T>& store = rows.rows_;
    std::size_t& placed = rows.placed_;
    std::size_t& gap = rows.gap_;
    placed = 0;
    gap = 0;
    const auto waiting = [&] {
        return store.size() - placed - gap;
    };
    const auto old = [&](std::size_t k) -> T& {
        return store[placed + gap + k];
    };
    const auto insert = [&](std::size_t from, std::size_t to) {
        if (gap < to - from) {
            // Room for every row still to come, made once.
            const std::size_t room = next.size() - from - gap;
            store.insert(store.begin() + static_cast<std::ptrdiff_t>(placed + gap), room, T{});
            gap += room;
        }
        beginInsertRows({}, static_cast<int>(placed), static_cast<int>(placed + (to - from) - 1));
        std::move(next.begin() + static_cast<std::ptrdiff_t>(from),
                  next.begin() + static_cast<std::ptrdiff_t>(to),
                  store.begin() + static_cast<std::ptrdiff_t>(placed));
        placed += to - from;
        gap -= to - from;
        endInsertRows();
    };

    const auto before = rows.size();
    std::size_t wanted = 0;
    while (waiting() > 0) {
        const std::optional<std::size_t> place = placeFrom(old(0), wanted);
        if (!place) {
            std::size_t end = 1;
            while (end < waiting() && !placeFrom(old(end), wanted)) {
                ++end;
            }
            beginRemoveRows({}, static_cast<int>(placed), static_cast<int>(placed + end - 1));
            gap += end;
            endRemoveRows();
            continue;
        }
        if (*place > wanted) {
            insert(wanted, *place);
            wanted = *place;
        }
        if (!(old(0) == next[wanted])) {
            old(0) = std::move(next[wanted]);
            emit dataChanged(index(static_cast<int>(placed)), index(static_cast<int>(placed)));
        }
        if (gap > 0) {
            store[placed] = std::move(old(0));
        }
        ++placed;
        ++wanted;
    }
    if (wanted < next.size()) {
        insert(wanted, next.size());
    }
    // The gap, with the rows that went, is at the end now.
    store.erase(store.begin() + static_cast<std::ptrdiff_t>(placed), store.end());
    gap = 0;
    if (rows.size() != before) {
        emit countChanged();
    }
}

} // namespace wordlark
