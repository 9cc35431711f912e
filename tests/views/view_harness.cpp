/*
 * Builds a QML view in a software-rendered window and lets a test look up its items by object name
 * and work them with synthetic input. A successful load stacks the view's root on a surface item
 * inside the window's content item, and each lookup then starts at that root. The input methods
 * end by settling the event loop, so bindings have reacted before the test reads a property. QML
 * warnings gather in a list while the harness lives and become test failures in the destructor.
 * Pressing a key or grabbing an image needs the window, so load must come first.
 */
#include "views/view_harness.h"

#include "views/views.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QSGRendererInterface>
#include <QTest>
#include <gtest/gtest.h>

namespace wordlark::fakes {

QPalette darkPalette() {
    QPalette palette;
    const QColor window(0x1e, 0x1e, 0x20);
    const QColor base(0x2c, 0x2c, 0x2e);
    const QColor text(0xf2, 0xf2, 0xf2);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8e, 0x8e, 0x93));
    palette.setColor(QPalette::Highlight, QColor(0x0a, 0x84, 0xff));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x48, 0x48, 0x4a));
    palette.setColor(QPalette::Midlight, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::Mid, QColor(0x2c, 0x2c, 0x2e));
    palette.setColor(QPalette::Dark, QColor(0x12, 0x12, 0x14));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Link, QColor(0x0a, 0x84, 0xff));
    // setColor without a group writes the active, inactive and disabled groups alike. These three
    // lines therefore have to follow the general ones, which would otherwise overwrite the greyed
    // text.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x74));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x70, 0x74));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x74));
    return palette;
}

namespace {

// Items made by a repeater or a list view have their visual parent but no object parent, so the search goes
// through both trees.
QObject* search(QObject* object, const QString& name) {
    // The search is depth first and tests the object before its descendants, so when several
    // objects share a name the outermost one on the first matching branch is returned.
    if (object->objectName() == name) {
        return object;
    }
    for (QObject* child : object->children()) {
        if (QObject* found = search(child, name)) {
            return found;
        }
    }
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) {
            // A child whose object parent is this item was already searched by the loop above.
            // Only items tied here by their visual parent alone remain, and skipping the others
            // keeps subtrees from being walked twice at every level.
            if (child->parent() != object) {
                if (QObject* found = search(child, name)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

} // namespace

ViewHarness::ViewHarness() {
    // Qt wants the graphics API chosen before the first QQuickWindow is constructed. The static
    // initialiser runs once per process, on the first harness, and load creates its window later.
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(software)
    Views::prepare(engine_);
    engine_.setOutputWarningsToStandardError(false);
    QObject::connect(&engine_, &QQmlEngine::warnings,
                     [this](const QList<QQmlError>& warnings) { warnings_ += warnings; });
}

// Warnings are reported before anything is deleted, so the list holds what the view gave while in
// use. The root goes before the surface because it is only a visual child, which deleting the
// surface would not free. Both are gone before the window and the engine, which are destroyed as
// members after this body. A QPointer whose object has already died is null, and deleting null
// does nothing.
ViewHarness::~ViewHarness() {
    for (const QQmlError& warning : warnings_) {
        ADD_FAILURE() << "QML warning: " << warning.toString().toStdString();
    }
    delete root_;
    delete surface_;
}

QQuickItem* ViewHarness::load(QStringView view, const QVariantMap& properties, QSize size) {
    QQmlComponent component(&engine_, Views::url(view));
    // Qt 6.4 crashes when a component that failed to compile is asked for an object with properties.
    if (!component.isReady()) {
        ADD_FAILURE() << "view " << view.toString().toStdString()
                      << " did not compile: " << component.errorString().toStdString();
        return nullptr;
    }
    // The properties are set during creation, before bindings are first evaluated, so a view with
    // a required model never runs without it.
    QObject* made = component.createWithInitialProperties(properties);
    if (made == nullptr) {
        ADD_FAILURE() << "view " << view.toString().toStdString()
                      << " did not load: " << component.errorString().toStdString();
        return nullptr;
    }
    root_ = qobject_cast<QQuickItem*>(made);
    // A component may produce an object that is not an item. The cast then leaves root_ null, so
    // the destructor could not free the object and it is deleted here.
    if (root_ == nullptr) {
        ADD_FAILURE() << "view " << view.toString().toStdString() << " is not an item";
        delete made;
        return nullptr;
    }
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(size);
    // On the surface the windows give their content: the paper background and the theme's palette.
    QQmlComponent surfaceComponent(&engine_, Views::url(u"Surface"));
    surface_ = qobject_cast<QQuickItem*>(surfaceComponent.create());
    if (surface_ == nullptr) {
        ADD_FAILURE() << "no surface: " << surfaceComponent.errorString().toStdString();
        return nullptr;
    }
    // setParentItem sets the visual parent and leaves object ownership alone, which is why the
    // destructor deletes both items itself. Parents and sizes are in place before the window is
    // shown, so the first frame already has the requested layout.
    surface_->setParentItem(window_->contentItem());
    surface_->setSize(size);
    root_->setParentItem(surface_);
    root_->setSize(size);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    settle();
    return root_;
}

QObject* ViewHarness::find(QStringView objectName) const {
    QObject* found = root_ ? search(root_, objectName.toString()) : nullptr;
    if (found == nullptr) {
        ADD_FAILURE() << "no object named " << objectName.toString().toStdString();
    }
    return found;
}

QQuickItem* ViewHarness::item(QStringView objectName) const {
    // Null has two causes: no object has the name, which find has reported as a failure, or the
    // object is not a QQuickItem, which adds no failure of its own.
    return qobject_cast<QQuickItem*>(find(objectName));
}

bool ViewHarness::shows(QStringView objectName) const {
    // This calls search directly instead of find, because a missing object is an ordinary answer
    // here and must not fail a test that expects false.
    auto* found = root_ ? qobject_cast<QQuickItem*>(search(root_, objectName.toString())) : nullptr;
    if (found == nullptr) {
        return false;
    }
    // An item's opacity property does not include that of its ancestors, so a child at opacity 1
    // inside a parent at 0 would look visible on its own. Walking up to the scene's root catches
    // that. Position and clipping are not considered, so an item scrolled out of sight still
    // counts as shown.
    for (QQuickItem* item = found; item != nullptr; item = item->parentItem()) {
        if (!item->isVisible() || item->opacity() == 0) {
            return false;
        }
    }
    return true;
}

QString ViewHarness::text(QStringView objectName) const {
    QObject* found = find(objectName);
    // An object without a "text" property gives an invalid QVariant, which becomes an empty string
    // just as a missing object does.
    return found ? found->property("text").toString() : QString();
}

void ViewHarness::click(QStringView objectName) {
    QQuickItem* target = item(objectName);
    if (target == nullptr) {
        return;
    }
    EXPECT_TRUE(shows(objectName)) << objectName.toString().toStdString() << " is not visible";
    // The centre is found in the item's own coordinates and mapped to the scene, which the
    // window's mouse events use. An unscaled 80 by 30 item at scene position (100, 200) is clicked
    // at (140, 215).
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window_.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
}

void ViewHarness::type(QStringView objectName, const QString& text) {
    QQuickItem* target = item(objectName);
    if (target == nullptr) {
        return;
    }
    target->forceActiveFocus();
    for (const QChar character : text) {
        // The character travels as the event's text while the key stays unknown, so Hangul can be
        // typed without an input method or a matching key. The loop goes by UTF-16 unit, one press
        // and release for each.
        QTest::sendKeyEvent(QTest::Click, window_.get(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    settle();
}

void ViewHarness::press(Qt::Key key) {
    // The key goes to the window, which passes it to the item holding focus, so the target is
    // usually the field last given to type.
    QTest::keyClick(window_.get(), key);
    settle();
}

void ViewHarness::settle(int milliseconds) {
    QCoreApplication::processEvents();
    QTest::qWait(milliseconds);
    QCoreApplication::processEvents();
}

QImage ViewHarness::grab() {
    return window_->grabWindow();
}

} // namespace wordlark::fakes
