#pragma once

#include "platform/log.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace wordlark {

// A small window of ours showing one view of the Wordlark module on the window surface. The window is made
// on the first show and kept after it is closed; closing only hides it. Main thread.
class ViewWindow {
public:
    ViewWindow(QQmlEngine& engine, Log& log, QString view, QVariantMap properties, QString title, QSize size);
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    // Shows the window in front; false when the view could not be made (logged).
    bool show();
    void hide();
    bool isVisible() const;
    void setTitle(const QString& title);

    // Null before the first show.
    QQuickWindow* window() const { return window_.get(); }
    QQuickItem* view() const { return root_; }

private:
    bool create();
    void fit();

    QQmlEngine& engine_;
    Logger logger_;
    QString viewName_;
    QVariantMap properties_;
    QString title_;
    QSize size_;
    std::unique_ptr<QQuickWindow> window_;
    QPointer<QQuickItem> surface_;
    QPointer<QQuickItem> root_;
};

} // namespace wordlark
