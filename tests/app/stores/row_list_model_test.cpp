/*
 * Checks that RowListModel turns the swap of one list for another into row signals instead of a
 * model reset. A small model of letters exposes both ways of doing so: follow(), which is given a
 * test for two items being the same, and followByKey(), which is given a key. Each test builds a
 * model, attaches its signal spies, swaps the list once, then checks the signals together with the
 * rows or items that result. The spies must be attached before the swap, or its signals are
 * missed.
 */
#include "app/row_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wordlark {
namespace {

// Equality takes in the version, while the models below match items by id alone. An item with the
// same id but another version is therefore a row that stays with changed data.
struct Item {
    char id;
    int version = 0;
    bool operator==(const Item&) const = default;
};

// Rows of letters; a letter is the same item whatever its version.
class Letters : public RowListModel {
public:
    explicit Letters(const std::string& ids) {
        for (const char id : ids) {
            items.push_back({id});
        }
    }
    void replace(std::vector<Item> next) {
        // The predicate compares ids only. If it compared whole items, {'b', 0} and {'b', 1} would
        // count as two different rows.
        follow(items, std::move(next), [](const Item& a, const Item& b) { return a.id == b.id; });
    }
    void replaceByKey(std::vector<Item> next) {
        followByKey(items, std::move(next), [](const Item& item) { return item.id; });
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // The list is flat, so a valid parent, which would be one of its rows, has no children.
        return parent.isValid() ? 0 : static_cast<int>(items.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        return QString(QChar::fromLatin1(items[static_cast<std::size_t>(index.row())].id));
    }

    std::vector<Item> items;
};

std::vector<Item> letters(const std::string& ids) {
    std::vector<Item> items;
    for (const char id : ids) {
        items.push_back({id});
    }
    return items;
}

// Reads the letters through rowCount(), index() and data(), the way a view does, rather than from
// items directly.
std::string shown(const Letters& model) {
    std::string ids;
    for (int row = 0; row < model.rowCount(); ++row) {
        ids += model.data(model.index(row), Qt::DisplayRole).toString().toStdString();
    }
    return ids;
}

// Counts are signals, not rows: "" to "abc" is one insertion that covers three rows. From "abcd"
// to "axbyd", x and y arrive at separate places and make two insertions, while c leaves in one
// removal.
TEST(RowListModel, FollowsANewListRowByRowWithoutAReset) {
    struct Case {
        std::string before;
        std::string after;
        int insertions;
        int removals;
    };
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
        Letters model(test.before);
        // The tester listens to the model's signals and checks that rows and indexes stay
        // consistent with them. In Warning mode it logs what it finds and does not fail the test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counted(&model, &RowListModel::countChanged);
        model.replace(letters(test.after));
        EXPECT_EQ(shown(model), test.after) << test.before << " -> " << test.after;
        EXPECT_EQ(inserted.count(), test.insertions) << test.before << " -> " << test.after;
        EXPECT_EQ(removed.count(), test.removals) << test.before << " -> " << test.after;
        EXPECT_EQ(reset.count(), 0);
        // countChanged depends on the two sizes alone. "abc" to "cba" removes and inserts rows yet
        // ends at three, so it stays silent; "abcd" to "axbyd" sends it once although three row
        // signals go out.
        EXPECT_EQ(counted.count(), test.before.size() == test.after.size() ? 0 : 1)
            << test.before << " -> " << test.after;
    }
}

TEST(RowListModel, AChangedItemThatStaysIsReportedAsChangedData) {
    Letters model("abc");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.replace({{'a'}, {'b', 1}, {'c'}});
    // An assertion that stops the test, because the next line reads the first recorded signal and
    // there may be none.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(inserted.count(), 0);
    // The new item has to replace the old one in the list as well; a signal alone would leave
    // version 0 in place.
    EXPECT_EQ(model.items[1].version, 1);
}

// Neighbouring rows share a signal: "abcdef" to "af" drops b to e in one removal, while "bdf"
// loses a, c and e separately and needs three. Repeated keys must not be merged: "abab" to "ab"
// keeps one of each letter and removes one stretch of two.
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
        Letters model(test.before);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counted(&model, &RowListModel::countChanged);
        model.replaceByKey(letters(test.after));
        EXPECT_EQ(shown(model), test.after) << test.before << " -> " << test.after;
        EXPECT_EQ(inserted.count(), test.insertions) << test.before << " -> " << test.after;
        EXPECT_EQ(removed.count(), test.removals) << test.before << " -> " << test.after;
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(counted.count(), test.before.size() == test.after.size() ? 0 : 1)
            << test.before << " -> " << test.after;

        // Runs the same change through follow() and compares the items, versions included. The
        // signals of the two ways are not compared with each other.
        Letters followed(test.before);
        followed.replace(letters(test.after));
        EXPECT_EQ(followed.items, model.items) << test.before << " -> " << test.after;
    }
}

// Matching by key must still compare the rest of the item, or the new version of b would go
// unreported.
TEST(RowListModel, FollowByKeyReportsAChangedItemThatStays) {
    Letters model("abc");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.replaceByKey({{'a'}, {'b', 1}, {'c'}});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(model.items[1].version, 1);
}

} // namespace
} // namespace wordlark
