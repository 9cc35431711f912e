/*
 * Supplies the colours the QML views read, picking a light or a dark variant by one cached flag.
 * The constructor reads the palette once and then watches the application object; a palette change
 * runs the same reading again. The signal goes out only when the flag flips, and that makes
 * bindings on the notifying properties read their colours again. The getters build their colour on
 * each call and store nothing.
 */
#include "views/theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace wordlark {

namespace {

QColor rgb(double red, double green, double blue, double alpha = 1) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                            static_cast<float>(alpha));
}

QColor white(double alpha) {
    return rgb(1, 1, 1, alpha);
}

QColor black(double alpha) {
    return rgb(0, 0, 0, alpha);
}

} // namespace

Theme::Theme(QObject* parent) : QObject(parent) {
    readPalette();
    // The application object must exist before a Theme is built. Qt removes the filter by itself
    // when this object is destroyed.
    qApp->installEventFilter(this);
}

bool Theme::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object also sees events meant for other objects, so the test on
    // `watched` narrows it to the application's own event.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        readPalette();
    }
    return QObject::eventFilter(watched, event);
}

void Theme::readPalette() {
    // Lightness runs from 0 to 255: a window grey of 0.12 is about 31 and counts as dark, one of
    // 0.93 is about 237 and counts as light.
    const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    if (dark == dark_) {
        return;
    }
    dark_ = dark;
    emit appearanceChanged();
}

QColor Theme::navy() {
    return rgb(0.12, 0.13, 0.22);
}

QColor Theme::orange() {
    return rgb(1.0, 0.62, 0.04);
}

QColor Theme::paper() const {
    return pick(rgb(0.93, 0.93, 0.94), rgb(0.12, 0.12, 0.13));
}

QColor Theme::controlBackground() const {
    return pick(rgb(1, 1, 1), rgb(0.18, 0.18, 0.19));
}

QColor Theme::label() const {
    return pick(black(0.85), white(0.88));
}

QColor Theme::secondaryLabel() const {
    return pick(black(0.5), white(0.55));
}

QColor Theme::tertiaryLabel() const {
    return pick(black(0.26), white(0.3));
}

QColor Theme::separator() const {
    return pick(black(0.1), white(0.12));
}

QColor Theme::systemOrange() const {
    return pick(rgb(1.0, 0.584, 0.0), rgb(1.0, 0.624, 0.039));
}

QColor Theme::systemGreen() const {
    return pick(rgb(0.204, 0.78, 0.349), rgb(0.188, 0.82, 0.345));
}

QColor Theme::systemRed() const {
    return pick(rgb(1.0, 0.231, 0.188), rgb(1.0, 0.271, 0.227));
}

QColor Theme::systemYellow() const {
    return pick(rgb(1.0, 0.8, 0.0), rgb(1.0, 0.839, 0.039));
}

QColor Theme::link() const {
    return pick(rgb(0.0, 0.478, 1.0), rgb(0.039, 0.518, 1.0));
}

QColor Theme::accent() const {
    return pick(navy(), orange());
}

// Paired with accent(): white on navy in light, navy on orange in dark.
QColor Theme::accentLabel() const {
    return pick(rgb(1, 1, 1), navy());
}

QColor Theme::greenText() const {
    return pick(rgb(0.07, 0.40, 0.24), rgb(0.45, 0.85, 0.60));
}

QColor Theme::greenFill() const {
    return pick(rgb(0.89, 0.96, 0.92), rgb(0.13, 0.30, 0.20));
}

QColor Theme::amberText() const {
    return pick(rgb(0.54, 0.35, 0.00), rgb(1.00, 0.78, 0.40));
}

QColor Theme::amberFill() const {
    return pick(rgb(0.99, 0.95, 0.85), rgb(0.33, 0.24, 0.08));
}

QColor Theme::faded(const QColor& color, double opacity) {
    QColor result = color;
    // Scales the alpha the colour already has: black at 0.5 faded by 0.5 ends at 0.25.
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

qreal Theme::points(qreal pixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96;
    // A point is 1/72 inch, so 13 pixels at 96 dpi are 13 * 72 / 96 = 9.75 points.
    return pixels * 72 / dpi;
}

} // namespace wordlark
