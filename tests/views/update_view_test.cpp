/*
 * Drives the real update view over fake models: a test presents a check result, loads the view,
 * then reads its items by object name and clicks its buttons. Effects are observed on the model's
 * signal and the fake workspace.
 */
#include "views/model_set.h"
#include "views/view_harness.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Result = UpdateCheck::Result;

class UpdateViewTest : public testing::Test {
protected:
    // ASSERT_NE needs a function returning void, and on failure it leaves only open(), not the
    // calling test.
    void open() {
        ASSERT_NE(
            harness.load(u"UpdateView", {{"model", QVariant::fromValue(models.update.get())}}, {440, 170}),
            nullptr);
    }

    // Declared before the harness so that it is destroyed after it: the loaded view holds a bare
    // pointer to the update model.
    fakes::ModelSet models;
    fakes::ViewHarness harness;
};

TEST_F(UpdateViewTest, ANewerVersionOffersItsDownload) {
    models.update->present(UpdateCheck::newer("0.2.0", "https://example.com/w.tar.gz"));
    open();
    EXPECT_EQ(harness.text(u"updateMessage"), QStringLiteral("새 버전이 나왔어요: 0.2.0"));
    EXPECT_EQ(harness.text(u"updateDetail"), QStringLiteral("지금 쓰는 버전: 0.1.0"));
    EXPECT_FALSE(harness.shows(u"checkingIndicator"));
    // The spy counts only signals emitted after it is made, so it has to precede the click.
    QSignalSpy dismissed(models.update.get(), &UpdateModel::dismissed);
    harness.click(u"openDownloadButton");
    EXPECT_EQ(models.workspace.opened,
              (std::vector<QUrl>{QUrl(QStringLiteral("https://example.com/w.tar.gz"))}));
    EXPECT_EQ(dismissed.count(), 1);
}

TEST_F(UpdateViewTest, WhileCheckingOnlyTheMessageAndTheCloseButtonShow) {
    models.update->present(UpdateCheck::of(Result::checking));
    open();
    EXPECT_TRUE(harness.shows(u"checkingIndicator"));
    EXPECT_FALSE(harness.shows(u"updateDetail"));
    EXPECT_FALSE(harness.shows(u"openDownloadButton"));

    // The view stays loaded here, so this checks that its bindings follow a change from checking
    // to failed; settle() lets them run first.
    models.update->present(UpdateCheck::of(Result::failed));
    harness.settle();
    EXPECT_FALSE(harness.shows(u"checkingIndicator"));
    EXPECT_EQ(harness.text(u"updateMessage"), QStringLiteral("새 버전을 확인하지 못했어요."));
    EXPECT_TRUE(harness.shows(u"updateDetail"));
    EXPECT_FALSE(harness.shows(u"openDownloadButton"));
    QSignalSpy dismissed(models.update.get(), &UpdateModel::dismissed);
    harness.click(u"closeButton");
    EXPECT_EQ(dismissed.count(), 1);
}

} // namespace
} // namespace wordlark
