/*
 * Checks how rebind() moves a presenter from one model to another: the old model is disconnected,
 * the new one is connected once, and the result tells whether the held model changed. The
 * presenter keeps the model and a count of updates, and updatesFrom() makes a model signal and
 * reads how far that count moved. Between them the tests cover replacing a model, clearing it, and
 * a model destroyed while held.
 */
#include "app/common/rebind.h"
#include "app/home/main_model.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace wordlark {
namespace {

using Section = MainModel::Section;

// A presenter over one main model that counts the changes it was told of.
class Presenter : public QObject {
public:
    bool setMain(MainModel* model) {
        // count() is passed as a member function pointer, which Qt can connect without the class
        // having Q_OBJECT.
        return rebind(main, model, this, &Presenter::count, {&MainModel::sectionChanged});
    }
    void count() { ++updates; }

    QPointer<MainModel> main;
    int updates = 0;
};

// Changes the section of `model`, so that it signals once, and returns how many updates that caused.
int updatesFrom(Presenter& presenter, MainModel& model) {
    // Taking the difference leaves out whatever was counted earlier, so the result covers this one
    // change alone.
    const int before = presenter.updates;
    // Switching between two sections makes sure the value really changes, whichever one the model
    // is in.
    model.setSection(model.section() == Section::home ? Section::history : Section::home);
    return presenter.updates - before;
}

TEST(Rebind, OnlyTheModelHeldReachesThePresenterAndOnlyOnce) {
    MainModel first;
    MainModel second;
    Presenter presenter;

    EXPECT_TRUE(presenter.setMain(&first));
    EXPECT_EQ(presenter.main, &first);
    EXPECT_EQ(updatesFrom(presenter, first), 1);
    EXPECT_EQ(updatesFrom(presenter, second), 0);

    EXPECT_FALSE(presenter.setMain(&first)) << "the same model again is no change";
    EXPECT_EQ(updatesFrom(presenter, first), 1) << "and is not connected a second time";

    EXPECT_TRUE(presenter.setMain(&second));
    EXPECT_EQ(presenter.main, &second);
    EXPECT_EQ(updatesFrom(presenter, first), 0) << "the replaced model is no longer heard";
    EXPECT_EQ(updatesFrom(presenter, second), 1);
}

TEST(Rebind, NoModelIsHeardAfterANullOne) {
    MainModel model;
    Presenter presenter;
    EXPECT_FALSE(presenter.setMain(nullptr)) << "none was held";

    ASSERT_TRUE(presenter.setMain(&model));
    EXPECT_TRUE(presenter.setMain(nullptr));
    EXPECT_EQ(presenter.main, nullptr);
    EXPECT_EQ(updatesFrom(presenter, model), 0);
    EXPECT_FALSE(presenter.setMain(nullptr));

    EXPECT_TRUE(presenter.setMain(&model)) << "the model can be bound again";
    EXPECT_EQ(updatesFrom(presenter, model), 1);
}

TEST(Rebind, AModelThatWentLeavesNothingHeldAndTheNextIsBound) {
    auto gone = std::make_unique<MainModel>();
    MainModel next;
    Presenter presenter;
    ASSERT_TRUE(presenter.setMain(gone.get()));

    // The QPointer becomes null by itself when the model is destroyed. Setting null afterwards is
    // therefore no change and returns false.
    gone.reset();
    EXPECT_EQ(presenter.main, nullptr);
    EXPECT_FALSE(presenter.setMain(nullptr));
    EXPECT_TRUE(presenter.setMain(&next));
    EXPECT_EQ(updatesFrom(presenter, next), 1);
}

} // namespace
} // namespace wordlark
