#pragma once

#include "platform/log.h"
#include "platform/login_item.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// Starting the program at login, as the settings screen shows it: whether it is on, whether the last change
// failed, and whether the system waits for the user's approval. Main thread only.
class LoginItemModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(bool needsApproval READ needsApproval NOTIFY needsApprovalChanged)

public:
    // Reads the status; registers nothing.
    LoginItemModel(LoginItem& loginItem, Log& log, QObject* parent = nullptr);

    bool isOn() const { return isOn_; }
    bool failed() const { return failed_; }
    bool needsApproval() const { return needsApproval_; }

    // Registers or unregisters, then shows the status read afterwards, whether the change worked or not.
    Q_INVOKABLE void setOn(bool on);

signals:
    void isOnChanged();
    void failedChanged();
    void needsApprovalChanged();

private:
    void readStatus();
    void setFailed(bool failed);

    LoginItem& loginItem_;
    Logger logger_;
    bool isOn_ = false;
    bool failed_ = false;
    bool needsApproval_ = false;
};

} // namespace wordlark
