/*
 * Makes a window for one QML view on demand and keeps it for later shows. The first `show` runs
 * `create`, which builds the surface and the view, puts them into the window and lets `fit` follow
 * its size.
 */
#include "shell/view_window.h"

#include "views/views.h"

#include <QQmlComponent>

namespace wordlark {

namespace {

QQuickItem* make(QQmlEngine& engine, QStringView view, const QVariantMap& properties, const Logger& logger) {
    QQmlComponent component(&engine, Views::url(view));
    QObject* made = component.createWithInitialProperties(properties);
    auto* item = qobject_cast<QQuickItem*>(made);
    // The cast fails both when nothing was made and when the root is not a visual item; the delete
    // covers the second case and does nothing for null.
    if (item == nullptr) {
        logger.error("화면 " + view.toString().toStdString() +
                     "을 만들지 못했다: " + component.errorString().toStdString());
        delete made;
    }
    return item;
}

} // namespace

ViewWindow::ViewWindow(QQmlEngine& engine, Log& log, QString view, QVariantMap properties, QString title,
                       QSize size)
    : engine_(engine), logger_(log, "launch"), viewName_(std::move(view)), properties_(std::move(properties)),
      title_(std::move(title)), size_(size) {}

ViewWindow::~ViewWindow() {
    // A parent item does not own its children, so both items are deleted here, the inner one
    // first, while `window_` still exists.
    delete root_;
    delete surface_;
}

bool ViewWindow::show() {
    if (!window_ && !create()) {
        return false;
    }
    window_->show();
    window_->raise();
    window_->requestActivate();
    return true;
}

void ViewWindow::hide() {
    if (window_) {
        window_->hide();
    }
}

bool ViewWindow::isVisible() const {
    return window_ && window_->isVisible();
}

void ViewWindow::setTitle(const QString& title) {
    title_ = title;
    if (window_) {
        window_->setTitle(title_);
    }
}

bool ViewWindow::create() {
    surface_ = make(engine_, u"Surface", {}, logger_);
    root_ = surface_ ? make(engine_, viewName_, properties_, logger_) : nullptr;
    if (!root_) {
        // With `window_` still null and the surface gone, the next `show` starts again from
        // nothing.
        delete surface_;
        return false;
    }
    window_ = std::make_unique<QQuickWindow>();
    window_->setFlag(Qt::Dialog);
    window_->setTitle(title_);
    window_->resize(size_);
    window_->setMinimumSize(size_);
    surface_->setParentItem(window_->contentItem());
    root_->setParentItem(surface_);
    QObject::connect(window_.get(), &QWindow::widthChanged, window_.get(), [this] { fit(); });
    QObject::connect(window_.get(), &QWindow::heightChanged, window_.get(), [this] { fit(); });
    // The resize above came before the connections, so the first fit is made by hand.
    fit();
    return true;
}

void ViewWindow::fit() {
    const QSizeF size = window_->size();
    surface_->setSize(size);
    root_->setSize(size);
}

} // namespace wordlark
