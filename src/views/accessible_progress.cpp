/*
 * Makes a Qt Quick item appear to assistive tools as a read-only progress bar. The first item
 * constructed installs a factory, through which Qt obtains a ProgressInterface when it needs one.
 * That adapter keeps no copy of the values and reads the item at every query. The setters ignore
 * an unchanged value and otherwise emit the one shared signal; setValue() also announces the
 * change to active assistive tools.
 */
#include "views/accessible_progress.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleValueInterface>
#include <QQuickWindow>

namespace wordlark {

namespace {

class ProgressInterface : public QAccessibleObject, public QAccessibleValueInterface {
public:
    explicit ProgressInterface(AccessibleProgress* item) : QAccessibleObject(item) {}

    // The cast holds because the factory below creates this interface for AccessibleProgress
    // objects only. object() is null once the item is destroyed, so the members that use it
    // require isValid().
    AccessibleProgress* item() const { return static_cast<AccessibleProgress*>(object()); }

    // The nearest ancestor that lists this item among its children: items that are not in the
    // accessibility tree are passed over, as Qt Quick does.
    QAccessibleInterface* parent() const override {
        for (QQuickItem* ancestor = item()->parentItem(); ancestor != nullptr;
             ancestor = ancestor->parentItem()) {
            QAccessibleInterface* candidate = QAccessible::queryAccessibleInterface(ancestor);
            if (candidate != nullptr && candidate->indexOfChild(this) >= 0) {
                return candidate;
            }
        }
        // No ancestor lists the item, so its window stands in as parent; an item outside a window
        // has none.
        return item()->window() != nullptr ? QAccessible::queryAccessibleInterface(item()->window())
                                           : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return item()->name();
        case QAccessible::Value:
            return item()->valueText();
        default:
            return {};
        }
    }
    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !item()->isVisible();
        state.readOnly = true;
        return state;
    }
    QRect rect() const override {
        const QQuickWindow* window = item()->window();
        if (window == nullptr || !item()->isVisible()) {
            return {};
        }
        // Goes from item to scene to screen coordinates, rounding to whole pixels: a top left
        // corner at (10.4, 20.6) in a window whose content starts at (300, 200) lands on (310,
        // 221).
        const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
        return {window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()};
    }

    // Qt finds the value interface through this call. The cast must come before the conversion to
    // void*, since the second base lies at another address than the object itself.
    void* interface_cast(QAccessible::InterfaceType kind) override {
        return kind == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    }
    QVariant currentValue() const override { return item()->value(); }
    // Shown, not set: a screen reader cannot move it.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return item()->maximum(); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }
};

QAccessibleInterface* progressInterface(const QString& className, QObject* object) {
    // Qt asks with the name of the object's class and then with those of its base classes, so
    // derived types match as well. Null lets it go on looking.
    if (className == QLatin1String(AccessibleProgress::staticMetaObject.className())) {
        return new ProgressInterface(static_cast<AccessibleProgress*>(object));
    }
    return nullptr;
}

} // namespace

AccessibleProgress::AccessibleProgress(QQuickItem* parent) : QQuickItem(parent) {
    // A static local is initialised once, so further items do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(progressInterface);
        return true;
    }();
    Q_UNUSED(installed)
}

void AccessibleProgress::setName(const QString& name) {
    if (name == name_) {
        return;
    }
    name_ = name;
    emit changed();
}

void AccessibleProgress::setValue(qreal value) {
    if (value == value_) {
        return;
    }
    // Stored as given, without clamping to the range from 0 to maximum_. It is set before the
    // event goes out, so a reader that queries the item in response gets the new value.
    value_ = value;
    emit changed();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value_);
        QAccessible::updateAccessibility(&event);
    }
}

void AccessibleProgress::setMaximum(qreal maximum) {
    if (maximum == maximum_) {
        return;
    }
    maximum_ = maximum;
    emit changed();
}

void AccessibleProgress::setValueText(const QString& text) {
    if (text == valueText_) {
        return;
    }
    valueText_ = text;
    emit changed();
}

} // namespace wordlark
