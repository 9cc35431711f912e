#include "views/model_set.h"
#include "views/view_harness.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

class PermissionHelpViewTest : public testing::Test {
protected:
    fakes::ModelSet models;
    fakes::ViewHarness harness;
};

TEST_F(PermissionHelpViewTest, ShowsTheStepsOfItsTopicAndTheCommandToType) {
    models.permissionHelp->setTopic(PermissionHelp::inputMonitoring);
    ASSERT_NE(harness.load(u"PermissionHelpView",
                           {{"model", QVariant::fromValue(models.permissionHelp.get())}}, {520, 440}),
              nullptr);
    EXPECT_EQ(harness.text(u"helpTitle"), QStringLiteral("키보드를 읽게 허용하기"));
    EXPECT_EQ(harness.text(u"helpBlock2"), QStringLiteral("sudo usermod -aG input $USER"));
    EXPECT_EQ(harness.find(u"helpBlock2")->property("readOnly"), true);

    models.permissionHelp->setTopic(PermissionHelp::accessibility);
    harness.settle();
    EXPECT_EQ(harness.text(u"helpTitle"), QStringLiteral("커서 자리에 써 넣게 하기"));
    EXPECT_TRUE(harness.text(u"helpBlock1").contains(QStringLiteral("로그아웃")));
    QSignalSpy dismissed(models.permissionHelp.get(), &PermissionHelpModel::dismissed);
    harness.click(u"closeButton");
    EXPECT_EQ(dismissed.count(), 1);
}

} // namespace
} // namespace wordlark
