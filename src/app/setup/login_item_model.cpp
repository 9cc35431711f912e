/*
 * Mirrors the login item's state into three flags, each with its own signal that fires only on a
 * real change. A change request goes to the login item, records success or failure, and then reads
 * the status back, so isOn_ follows the system rather than the request.
 */
#include "app/setup/login_item_model.h"

#include <string>

namespace wordlark {

LoginItemModel::LoginItemModel(LoginItem& loginItem, Log& log, QObject* parent)
    : QObject(parent), loginItem_(loginItem), logger_(log, "launch") {
    readStatus();
}

void LoginItemModel::setOn(bool on) {
    try {
        if (on) {
            loginItem_.registerItem();
        } else {
            loginItem_.unregisterItem();
        }
        setFailed(false);
    } catch (const LoginItemFailure& failure) {
        logger_.error(std::string("로그인 때 켜기 설정 실패: ") + failure.what());
        setFailed(true);
    }
    // Needed after a failure too: if registering throws and the status is still not enabled, isOn_
    // stays false and only failed_ changes.
    readStatus();
}

void LoginItemModel::readStatus() {
    const LoginItemStatus status = loginItem_.status();
    const bool isOn = status == LoginItemStatus::enabled;
    const bool needsApproval = status == LoginItemStatus::requiresApproval;
    if (isOn != isOn_) {
        isOn_ = isOn;
        emit isOnChanged();
    }
    if (needsApproval != needsApproval_) {
        needsApproval_ = needsApproval;
        emit needsApprovalChanged();
    }
}

void LoginItemModel::setFailed(bool failed) {
    if (failed != failed_) {
        failed_ = failed;
        emit failedChanged();
    }
}

} // namespace wordlark
