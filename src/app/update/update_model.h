#pragma once

#include "platform/software_update.h"
#include "platform/workspace.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>

namespace wordlark {

// What the update window shows: where the last check the user asked for stands, and the way to the
// download of a newer version. Main thread.
class UpdateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(bool offersDownload READ offersDownload NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString openDownloadTitle READ openDownloadTitle CONSTANT)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)

public:
    UpdateModel(Workspace& workspace, std::string currentVersion, QObject* parent = nullptr);

    // Shows the state of a check.
    void present(const UpdateCheck& check);

    const UpdateCheck& check() const { return check_; }
    QString message() const { return message_; }
    QString detail() const { return detail_; }
    bool checking() const { return check_.result == UpdateCheck::Result::checking; }
    bool offersDownload() const { return check_.result == UpdateCheck::Result::newer; }
    static QString title();
    static QString openDownloadTitle();
    static QString closeTitle();

    // Opens the newer version's download address in the browser and closes the window; when nothing opens
    // it, the window stays and gives the address instead.
    Q_INVOKABLE void openDownload();
    Q_INVOKABLE void dismiss();

signals:
    void changed();
    // The window is done with.
    void dismissed();

private:
    Workspace& workspace_;
    std::string currentVersion_;
    UpdateCheck check_;
    QString message_;
    QString detail_;
};

} // namespace wordlark
