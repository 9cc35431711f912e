#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <algorithm>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace wordlark {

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

    // follow() for long lists, with the same outcome: rows are told apart by `key` (a hashable value), so
    // placing a row costs no search, and a stretch of rows that go, or come, is one removal or insertion.
    // Rows should be cheap to move: every removal and insertion moves the rows after it.
    template <typename T, typename Key>
    void followByKey(std::vector<T>& rows, std::vector<T> next, Key key);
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
void RowListModel::followByKey(std::vector<T>& rows, std::vector<T> next, Key key) {
    // Where each key stands in `next`, in order; a row stays when its key still stands at or after the
    // place reached, as with follow().
    std::unordered_map<std::decay_t<std::invoke_result_t<Key&, const T&>>, std::vector<std::size_t>> places;
    for (std::size_t i = 0; i < next.size(); ++i) {
        places[key(next[i])].push_back(i);
    }
    const auto placeFrom = [&](const T& row, std::size_t wanted) -> std::optional<std::size_t> {
        const auto found = places.find(key(row));
        if (found == places.end()) {
            return std::nullopt;
        }
        const auto place = std::lower_bound(found->second.begin(), found->second.end(), wanted);
        return place == found->second.end() ? std::nullopt : std::optional(*place);
    };
    const auto insert = [&](std::size_t row, std::size_t from, std::size_t to) {
        beginInsertRows({}, static_cast<int>(row), static_cast<int>(row + (to - from) - 1));
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(row),
                    std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(from)),
                    std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(to)));
        endInsertRows();
    };

    const auto before = rows.size();
    std::size_t row = 0;
    std::size_t wanted = 0;
    while (row < rows.size()) {
        const std::optional<std::size_t> place = placeFrom(rows[row], wanted);
        if (!place) {
            auto end = row + 1;
            while (end < rows.size() && !placeFrom(rows[end], wanted)) {
                ++end;
            }
            beginRemoveRows({}, static_cast<int>(row), static_cast<int>(end - 1));
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row),
                       rows.begin() + static_cast<std::ptrdiff_t>(end));
            endRemoveRows();
            continue;
        }
        if (*place > wanted) {
            insert(row, wanted, *place);
            row += *place - wanted;
            wanted = *place;
        }
        if (!(rows[row] == next[wanted])) {
            rows[row] = std::move(next[wanted]);
            emit dataChanged(index(static_cast<int>(row)), index(static_cast<int>(row)));
        }
        ++row;
        ++wanted;
    }
    if (wanted < next.size()) {
        insert(row, wanted, next.size());
    }
    if (rows.size() != before) {
        emit countChanged();
    }
}

} // namespace wordlark
