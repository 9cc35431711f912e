#pragma once

#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QStringView>
#include <QVariantMap>
#include <memory>

namespace wordlark::fakes {

// A dark application palette, as a desktop in dark mode gives one.
QPalette darkPalette();

// Loads a view of the Wordlark module into a window of its own (software-rendered, so it works offscreen and
// under Xvfb alike), finds its items by object name and works them with mouse and keyboard events. QML
// warnings while the view lives (a broken binding, a type error) fail the test.
class ViewHarness {
public:
    ViewHarness();
    ~ViewHarness();

    ViewHarness(const ViewHarness&) = delete;
    ViewHarness& operator=(const ViewHarness&) = delete;

    // The root item of `view` made with `properties`, filling a shown window of `size`; null (and a failure)
    // when it does not load.
    QQuickItem* load(QStringView view, const QVariantMap& properties, QSize size = {820, 580});

    // The visible or hidden object with that object name; null and a test failure when there is none.
    QObject* find(QStringView objectName) const;
    QQuickItem* item(QStringView objectName) const;
    // Whether an item with that object name exists and is visible.
    bool shows(QStringView objectName) const;
    // The "text" property of an object.
    QString text(QStringView objectName) const;

    // A left click in the middle of the item.
    void click(QStringView objectName);
    // Focuses the item and types `text` into it.
    void type(QStringView objectName, const QString& text);
    void press(Qt::Key key);
    // Lets pending events, bindings and animations run and a frame be drawn.
    void settle(int milliseconds = 0);
    QImage grab();

    QQuickWindow& window() { return *window_; }
    QQmlEngine& engine() { return engine_; }
    QQuickItem* root() const { return root_; }
    QList<QQmlError> warnings() const { return warnings_; }
    // Warnings the view is expected to give do not fail the test once cleared.
    void clearWarnings() { warnings_.clear(); }

private:
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QPointer<QQuickItem> surface_;
    QPointer<QQuickItem> root_;
    QList<QQmlError> warnings_;
};

} // namespace wordlark::fakes
