#pragma once

#include "platform/permission_help.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// The help page for a permission that has no settings page on this system: its title and its blocks, each a
// map of "kind" ("paragraph" or "command") and "text".
class PermissionHelpModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(QString title READ title NOTIFY topicChanged)
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY topicChanged)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)

public:
    explicit PermissionHelpModel(QObject* parent = nullptr);

    PermissionHelp topic() const { return topic_; }
    void setTopic(PermissionHelp topic);

    QString title() const;
    QVariantList blocks() const;
    static QString closeTitle();

    Q_INVOKABLE void dismiss();

signals:
    void topicChanged();
    void dismissed();

private:
    PermissionHelp topic_ = PermissionHelp::inputMonitoring;
};

} // namespace wordlark
