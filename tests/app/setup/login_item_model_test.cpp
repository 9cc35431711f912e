#include "app/setup/login_item_model.h"
#include "support/fake_log.h"
#include "support/fake_login_item.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

TEST(LoginItemModel, CreationShowsTheStatusAndRegistersNothing) {
    const struct {
        LoginItemStatus status;
        bool isOn;
        bool needsApproval;
    } cases[] = {
        {LoginItemStatus::notRegistered, false, false},
        {LoginItemStatus::enabled, true, false},
        {LoginItemStatus::requiresApproval, false, true},
        {LoginItemStatus::notFound, false, false},
    };
    for (const auto& c : cases) {
        fakes::FakeLoginItem item;
        fakes::FakeLog log;
        item.current = c.status;
        const LoginItemModel model(item, log);
        EXPECT_EQ(model.isOn(), c.isOn);
        EXPECT_EQ(model.needsApproval(), c.needsApproval);
        EXPECT_FALSE(model.failed());
        EXPECT_EQ(item.registrations + item.unregistrations, 0);
    }
}

TEST(LoginItemModel, SwitchingOnAndOff) {
    fakes::FakeLoginItem item;
    fakes::FakeLog log;
    LoginItemModel model(item, log);
    QSignalSpy isOn(&model, &LoginItemModel::isOnChanged);

    model.setOn(true);
    EXPECT_TRUE(model.isOn());
    EXPECT_EQ(item.registrations, 1);
    model.setOn(false);
    EXPECT_FALSE(model.isOn());
    EXPECT_EQ(item.unregistrations, 1);
    EXPECT_EQ(isOn.count(), 2);
    EXPECT_TRUE(log.lines.empty());
}

TEST(LoginItemModel, ARegistrationWaitingForApprovalIsNotAFailure) {
    fakes::FakeLoginItem item;
    fakes::FakeLog log;
    item.statusAfterRegistering = LoginItemStatus::requiresApproval;
    LoginItemModel model(item, log);
    model.setOn(true);
    EXPECT_FALSE(model.isOn());
    EXPECT_TRUE(model.needsApproval());
    EXPECT_FALSE(model.failed());
}

TEST(LoginItemModel, AFailureShowsTheRealStatusUntilAChangeWorks) {
    fakes::FakeLoginItem item;
    fakes::FakeLog log;
    item.current = LoginItemStatus::enabled;
    LoginItemModel model(item, log);
    QSignalSpy failed(&model, &LoginItemModel::failedChanged);

    item.failure = "자동 시작 항목을 지우지 못했다";
    model.setOn(false);
    EXPECT_TRUE(model.failed());
    EXPECT_TRUE(model.isOn()); // still registered
    EXPECT_EQ(log.lines,
              (std::vector<fakes::FakeLog::Line>{
                  {"launch", LogLevel::error, "로그인 때 켜기 설정 실패: 자동 시작 항목을 지우지 못했다"}}));

    item.failure.reset();
    model.setOn(false);
    EXPECT_FALSE(model.failed());
    EXPECT_FALSE(model.isOn());
    EXPECT_EQ(failed.count(), 2);
}

} // namespace
} // namespace wordlark
