/*
 * Checks that a list model goes from its old rows to a new list through exact insert, remove and
 * change signals instead of a reset. Letters offers one model over two kinds of storage, a plain
 * vector updated by follow() and KeyedRows updated by followByKey(), so that the same lists can be
 * run through both. Spies count the signals, and a further check rebuilds the rows from the
 * signals alone and compares them at every step. The last part does the same for RowList, which
 * finds the key through a member pointer.
 */
#include "app/common/row_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wordlark {
namespace {

// The id tells which item it is, while equality also covers the version. Two items with the same
// id and different versions are thus the same row with changed content, which is what leads to
// dataChanged.
struct Item {
    char id;
    int version = 0;
    bool operator==(const Item&) const = default;
};

// One item per character, in order, each with version 0. A repeated character gives two equal
// items.
std::vector<Item> letters(const std::string& ids) {
    std::vector<Item> items;
    for (const char id : ids) {
        items.push_back({id});
    }
    return items;
}

// Rows of letters; a letter is the same item whatever its version. Kept in a vector they follow a new list
// with follow(), in KeyedRows with followByKey().
template <typename Rows>
class Letters : public RowListModel {
public:
    // The first fill goes through the same path as later updates. Nothing can be connected to the
    // model yet, so spies made afterwards do not count it.
    explicit Letters(const std::string& ids) { replace(letters(ids)); }
    void replace(std::vector<Item> next) {
        // Only the branch that fits Rows is instantiated, so neither function has to accept the
        // other's container.
        if constexpr (std::is_same_v<Rows, KeyedRows<Item>>) {
            followByKey(items, std::move(next), [](const Item& item) { return item.id; });
        } else {
            follow(items, std::move(next), [](const Item& a, const Item& b) { return a.id == b.id; });
        }
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: rows exist only under the invalid root index, and a row has no children.
        return parent.isValid() ? 0 : static_cast<int>(items.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        return QString(QChar::fromLatin1(items[static_cast<std::size_t>(index.row())].id));
    }
    // Copies row by row through size() and the index operator, the access both kinds of storage
    // offer, so that their contents can be compared as plain vectors, versions included.
    std::vector<Item> shownItems() const {
        std::vector<Item> shown;
        for (std::size_t row = 0; row < items.size(); ++row) {
            shown.push_back(items[row]);
        }
        return shown;
    }

    Rows items;
};

using Followed = Letters<std::vector<Item>>;
using Keyed = Letters<KeyedRows<Item>>;

template <typename Rows>
std::string shown(const Letters<Rows>& model) {
    // Reads through index() and data() as a view would, not from the storage, so it shows what the
    // model tells the outside.
    std::string ids;
    for (int row = 0; row < model.rowCount(); ++row) {
        ids += model.data(model.index(row), Qt::DisplayRole).toString().toStdString();
    }
    return ids;
}

TEST(RowListModel, FollowsANewListRowByRowWithoutAReset) {
    struct Case {
        std::string before;
        std::string after;
        int insertions;
        int removals;
    };
    // Rows next to each other count as one signal. "abcd" to "xab" inserts x and removes c and d
    // together: one insertion, one removal. "abcd" to "axbyd" inserts x and y in separate places
    // and removes c: two and one. For "abc" to "cba" one end letter can stay, say c: a and b go in
    // one stretch and come back in another.
    const Case cases[] = {
        {"", "", 0, 0},          {"", "abc", 1, 0},
        {"abc", "", 0, 1},       {"abc", "xabc", 1, 0}, // a new entry in front
        {"abcd", "abc", 0, 1},                          // the oldest pruned
        {"abcd", "xab", 1, 1},                          // both at once
        {"abcd", "acd", 0, 1},                          // one deleted
        {"abcd", "axbyd", 2, 1},                        // restored ones between others
        {"abc", "cba", 1, 1},                           // a new order: moved rows go and come back
        {"abc", "abc", 0, 0},
    };
    for (const Case& test : cases) {
        Followed model(test.before);
        // The tester watches the model during the update and ends the program at the first broken
        // model rule, such as a row count that does not match the signal.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counted(&model, &RowListModel::countChanged);
        model.replace(letters(test.after));
        EXPECT_EQ(shown(model), test.after) << test.before << " -> " << test.after;
        EXPECT_EQ(inserted.count(), test.insertions) << test.before << " -> " << test.after;
        EXPECT_EQ(removed.count(), test.removals) << test.before << " -> " << test.after;
        EXPECT_EQ(reset.count(), 0);
        // The count is announced once per update and only if the size differs in the end. "abcd"
        // to "xab" gives one signal although rows came and went, and "abc" to "cba" gives none.
        EXPECT_EQ(counted.count(), test.before.size() == test.after.size() ? 0 : 1)
            << test.before << " -> " << test.after;
    }
}

TEST(RowListModel, AChangedItemThatStaysIsReportedAsChangedData) {
    Followed model("abc");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // b keeps its id and gets version 1, so it stays in place and is reported; a and c are equal
    // to what was there and stay silent. The shown letter is the same before and after, so the
    // signal comes from comparing items, not from the displayed text.
    model.replace({{'a'}, {'b', 1}, {'c'}});
    ASSERT_EQ(changed.count(), 1);
    // The first argument of the first signal is the top left index, here row 1 for b.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.items[1].version, 1);
}

TEST(RowListModel, FollowByKeyEndsAsFollowDoesWithOneSignalPerStretch) {
    struct Case {
        std::string before;
        std::string after;
        int insertions;
        int removals;
    };
    // Besides the cases of follow(): a stretch of rows that go is one removal; every other row going and
    // coming back; the same item twice.
    const Case cases[] = {
        {"", "", 0, 0},         {"", "abc", 1, 0},     {"abc", "", 0, 1},      {"abc", "xabc", 1, 0},
        {"abcd", "abc", 0, 1},  {"abcd", "xab", 1, 1}, {"abcd", "acd", 0, 1},  {"abcd", "axbyd", 2, 1},
        {"abc", "cba", 1, 1},   {"abc", "abc", 0, 0},  {"abcdef", "af", 0, 1}, {"abcdef", "bdf", 0, 3},
        {"af", "abcdef", 1, 0}, {"abab", "ab", 0, 1},  {"ab", "abab", 1, 0},
    };
    for (const Case& test : cases) {
        Keyed model(test.before);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counted(&model, &RowListModel::countChanged);
        model.replace(letters(test.after));
        EXPECT_EQ(shown(model), test.after) << test.before << " -> " << test.after;
        EXPECT_EQ(inserted.count(), test.insertions) << test.before << " -> " << test.after;
        EXPECT_EQ(removed.count(), test.removals) << test.before << " -> " << test.after;
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(counted.count(), test.before.size() == test.after.size() ? 0 : 1)
            << test.before << " -> " << test.after;

        // The same lists are run through follow() in a fresh model, and both ways must end with
        // equal items.
        Followed followed(test.before);
        followed.replace(letters(test.after));
        EXPECT_EQ(followed.items, model.shownItems()) << test.before << " -> " << test.after;
    }
}

// A view keeps its own copy of the rows from the signals alone; at every signal the model must read as that
// copy, before and after the change the signal tells.
template <typename Rows>
void expectTheRowsReadAsTheSignalsSay(const std::string& before, const std::vector<Item>& after) {
    Letters<Rows> model(before);
    // Each row is one character here, so row numbers serve directly as positions in this string.
    // That holds for ASCII letters, which take one byte each in the UTF-8 that toStdString()
    // gives.
    std::string seen = shown(model);
    const auto read = [&](int first, int last) {
        std::string ids;
        for (int row = first; row <= last; ++row) {
            ids += model.data(model.index(row), Qt::DisplayRole).toString().toStdString();
        }
        return ids;
    };
    const auto check = [&] {
        EXPECT_EQ(shown(model), seen) << before;
    };
    const auto size = [](int first, int last) {
        // Signals give the last row as part of the range: rows 1 to 3 are three rows.
        return static_cast<std::size_t>(last - first + 1);
    };
    // Before a change the model must still read as the old rows. Storage that is altered ahead of
    // the announcement would fail here.
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, check);
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, check);
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        // By now the new rows must be readable at their final places. They are taken from the
        // model into the copy, and the check then shows whether the rows around them are where
        // they should be.
        seen.insert(static_cast<std::size_t>(first), read(first, last));
        check();
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        seen.erase(static_cast<std::size_t>(first), size(first, last));
        check();
    });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex& last) {
                         // A changed version does not show in the letter, so this puts the same
                         // letters back. What the check tests is that all other rows still stand
                         // as announced.
                         seen.replace(static_cast<std::size_t>(first.row()), size(first.row(), last.row()),
                                      read(first.row(), last.row()));
                         check();
                     });
    model.replace(after);
    // The copy holds letters only, so the versions are compared here, at the end.
    EXPECT_EQ(model.shownItems(), after) << before;
}

TEST(RowListModel, EverySignalLeavesTheRowsAsTheViewsWereTold) {
    struct Case {
        std::string before;
        std::vector<Item> after;
    };
    // Removals leave room that later insertions fill; insertions before any removal make room first; rows
    // change in place, move, or stand twice.
    const Case cases[] = {
        {"abcdef", letters("bdf")},  {"abcdef", letters("axcydz")},
        {"ab", letters("xyzab")},    {"ace", letters("abcdefg")},
        {"abcd", letters("cxyzab")}, {"abcdefgh", letters("hgfe")},
        {"abab", letters("baba")},   {"abcde", {{'a'}, {'x'}, {'c', 1}, {'e', 1}, {'y'}}},
    };
    for (const Case& test : cases) {
        expectTheRowsReadAsTheSignalsSay<std::vector<Item>>(test.before, test.after);
        expectTheRowsReadAsTheSignalsSay<KeyedRows<Item>>(test.before, test.after);
    }
}

TEST(RowListModel, FollowByKeyReportsAChangedItemThatStays) {
    Keyed model("abc");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.replace({{'a'}, {'b', 1}, {'c'}});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(model.items[1].version, 1);
}

// Letters kept by RowList, told apart by their id; each row shows its version.
template <typename Rows>
class VersionList : public RowList<Item, &Item::id, Rows> {
public:
    QVariant data(const QModelIndex& index, int role) const override {
        // The base class depends on a template parameter, so its members are found only through
        // this->. rowAt() gives null for an index without a row, which is tested before the item
        // is read.
        const Item* item = this->rowAt(index);
        if (item == nullptr || role != Qt::DisplayRole) {
            return {};
        }
        return item->version;
    }
};

template <typename Rows>
void expectRowListFollowsByKeyAndReadsOnlyItsRows() {
    VersionList<Rows> list;
    list.replace(letters("abc"));
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.rowCount(list.index(0)), 0) << "a row has no rows under it";

    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    list.replace({{'a'}, {'b', 1}, {'c'}});
    EXPECT_EQ(inserted.count(), 0) << "the same id is the same item, whatever its version";
    EXPECT_EQ(removed.count(), 0);
    // Stops before changed[0] is read if there was no signal. It leaves only this helper, so the
    // caller still goes on to the other kind of storage.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(list.data(list.index(1), Qt::DisplayRole), QVariant(1));
    EXPECT_TRUE(list.rows()[1] == (Item{'b', 1}));

    // Taken while there are three rows and used when one is left. A plain QModelIndex is not
    // updated by the model and still counts as valid with row 2, so the row must be compared with
    // the current size.
    const QModelIndex gone = list.index(2);
    list.replace(letters("a"));
    EXPECT_FALSE(list.data(gone, Qt::DisplayRole).isValid()) << "an index past the rows reads nothing";
}

TEST(RowList, FollowsANewListByKeyAndReadsOnlyTheRowsItHas) {
    {
        // Both runs fail at the same places in the helper, so the trace tells which storage was in
        // use. The block ends the trace before the next run.
        SCOPED_TRACE("in a vector");
        expectRowListFollowsByKeyAndReadsOnlyItsRows<std::vector<Item>>();
    }
    {
        SCOPED_TRACE("in keyed rows");
        expectRowListFollowsByKeyAndReadsOnlyItsRows<KeyedRows<Item>>();
    }
}

} // namespace
} // namespace wordlark
