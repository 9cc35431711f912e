#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// An item that screen readers take for a progress bar and whose value they read, as a number in its range
// and in words. Qt Quick gives an accessible value only to the controls a user moves (sliders, spin
// boxes), so this item brings an accessible interface of its own. Its Accessible.role must be set in QML,
// which puts it in the accessibility tree.
class AccessibleProgress : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // What it measures, the name screen readers say.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    // From 0 to `maximum`.
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(qreal maximum READ maximum WRITE setMaximum NOTIFY changed)
    // The value in words, such as "42퍼센트".
    Q_PROPERTY(QString valueText READ valueText WRITE setValueText NOTIFY changed)

public:
    explicit AccessibleProgress(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& name);
    qreal value() const { return value_; }
    void setValue(qreal value);
    qreal maximum() const { return maximum_; }
    void setMaximum(qreal maximum);
    QString valueText() const { return valueText_; }
    void setValueText(const QString& text);

signals:
    void changed();

private:
    QString name_;
    qreal value_ = 0;
    qreal maximum_ = 100;
    QString valueText_;
};

} // namespace wordlark
