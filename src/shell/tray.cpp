/*
 * Keeps a desktop tray icon and its menu in step with the menu model. Signals from the model and
 * its recording lead either to `rebuild`, which refills the menu from the model's entries, or to
 * `refreshIcon`, which picks picture and tooltip; a chosen item goes back through
 * `model_.perform`. `start` shows the icon at once or polls with a timer until a tray exists.
 * Pictures are drawn as plain shapes first and coloured afterwards, so artwork and font symbols
 * share one look.
 */
#include "shell/tray.h"

#include "views/symbol_font.h"

#include <QCursor>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace wordlark {

namespace {

// A menu text is taken literally: "&" would mark a mnemonic and a tab would start the shortcut column.
QString menuText(const std::string& text) {
    QString escaped = QString::fromStdString(text);
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    escaped.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return escaped;
}

// SourceIn keeps the shape's alpha, scaled by the colour's own, and drops its original colours:
// with alpha 150, an opaque pixel ends at 150 and a half covered one (128) at about 75. Painting
// detaches the copy, so `shape` itself stays unchanged for the next tint.
QPixmap tinted(const QPixmap& shape, const QColor& colour) {
    QPixmap pixmap = shape;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

// One size of the icon: the shape that `draw` makes, light on a dark rim, so that it reads on the light and
// the dark panels of the desktops alike (the tray does not tell which one it sits on).
QPixmap monochrome(int size, const std::function<void(QPainter&, const QRectF&)>& draw) {
    QPixmap shape(size, size);
    shape.fill(Qt::transparent);
    {
        // This block ends the painter before `shape` is read for tinting.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        // The margin leaves room for the rim: at size 16 it is 1, giving a 14 by 14 area; at 48 it
        // is about 2.2.
        const qreal inset = std::max(1.0, size / 22.0);
        draw(painter, QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
    }
    const QPixmap rim = tinted(shape, QColor(0, 0, 0, 150));
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // The rim is the dark shape drawn at each offset up to `width` around the centre: 8 copies at
    // size 16 (width 1), 24 at size 48 (width 2). The light shape goes on top last.
    const int width = std::max(1, size / 22);
    for (int dx = -width; dx <= width; ++dx) {
        for (int dy = -width; dy <= width; ++dy) {
            if (dx != 0 || dy != 0) {
                painter.drawPixmap(dx, dy, rim);
            }
        }
    }
    painter.drawPixmap(0, 0, tinted(shape, QColor(0xf2, 0xf2, 0xf2)));
    return icon;
}

} // namespace

// The signals tell only of later changes, so the first menu and icon are made here by hand;
// nothing is shown before `start`. The icon does not own its context menu: `menu_` is declared
// before `icon_` and therefore outlives it.
Tray::Tray(MenuModel& menu, Options options, QObject* parent)
    : QObject(parent), model_(menu), options_(std::move(options)) {
    connect(&model_, &MenuModel::rowsChanged, this, &Tray::rebuild);
    connect(&model_.recording(), &RecordingModel::phaseChanged, this, &Tray::refreshIcon);
    connect(&model_.recording(), &RecordingModel::problemChanged, this, &Tray::refreshIcon);
    // Refilling just before the menu opens takes up whatever `entries` gives at that moment, even
    // if no `rowsChanged` came before.
    connect(&menu_, &QMenu::aboutToShow, this, &Tray::rebuild);
    // A click on the icon opens the same menu, as the right button does.
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            menu_.popup(QCursor::pos());
        }
    });
    icon_.setContextMenu(&menu_);
    lookAgain_.setInterval(options_.lookAgainEvery);
    connect(&lookAgain_, &QTimer::timeout, this, &Tray::lookAgain);
    rebuild();
    refreshIcon();
}

bool Tray::start() {
    if (options_.trayAvailable()) {
        showIcon();
        return true;
    }
    // Qt's icon does not dock into a tray that appears after it was shown, so it is shown only once there is
    // one.
    lookAgain_.start();
    return false;
}

void Tray::lookAgain() {
    if (!options_.trayAvailable()) {
        return;
    }
    // The timer repeats, so it is stopped first; `appeared` then comes once, with the icon already
    // shown. A tray found directly by `start` is told by its return value instead.
    lookAgain_.stop();
    showIcon();
    emit appeared();
}

void Tray::showIcon() {
    icon_.show();
    model_.setTrayShown(true);
}

QIcon Tray::image(std::string_view name) {
    QIcon icon;
    if (name == MenuBarLabel::appIcon) {
        QSvgRenderer artwork(QStringLiteral(":/qt/qml/Wordlark/icons/MenuBarIcon.svg"));
        for (const int size : {16, 22, 24, 32, 48, 64}) {
            icon.addPixmap(monochrome(
                size, [&](QPainter& painter, const QRectF& area) { artwork.render(&painter, area); }));
        }
    } else {
        const QString glyph =
            SymbolFont::glyph(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        for (const int size : {16, 22, 24, 32, 48, 64}) {
            icon.addPixmap(monochrome(size, [&](QPainter& painter, const QRectF& area) {
                QFont font(SymbolFont::family());
                // The area's height is truncated to whole pixels: at size 48 it is about 43.6, so
                // the font gets 43.
                font.setPixelSize(static_cast<int>(area.height()));
                painter.setFont(font);
                // Any opaque pen would do, since only the alpha survives the tinting.
                painter.setPen(Qt::white);
                painter.drawText(area, Qt::AlignCenter, glyph);
            }));
        }
    }
    return icon;
}

void Tray::rebuild() {
    // Clearing deletes the actions the menu owns, and their connections with them, so no pointer
    // to an action may be kept across a rebuild.
    menu_.clear();
    for (const MenuContent::Entry& entry : model_.entries()) {
        switch (entry.kind) {
        case MenuContent::Entry::Kind::separator:
            menu_.addSeparator();
            break;
        case MenuContent::Entry::Kind::line:
            menu_.addAction(menuText(entry.text))->setEnabled(false);
            break;
        case MenuContent::Entry::Kind::item: {
            QAction* item = menu_.addAction(menuText(entry.text));
            // An entry of kind `item` must carry an action. It is copied so that the lambda below
            // does not depend on `entry`, which is gone after the loop.
            const MenuContent::Action action = *entry.action;
            item->setObjectName(QString::fromUtf8(MenuContent::actionName(action).data()));
            if (!entry.shortcut.empty()) {
                item->setShortcut(QKeySequence(QString::fromStdString(entry.shortcut)));
            }
            connect(item, &QAction::triggered, this, [this, action] { model_.perform(action); });
            break;
        }
        }
    }
}

void Tray::refreshIcon() {
    const RecordingModel& recording = model_.recording();
    // The label depends on both the phase and the missing permission, which is why two signals
    // lead here.
    const MenuBarLabel::Label label = MenuBarLabel::label(recording.phase(), recording.needsPermission());
    icon_.setIcon(image(label.icon));
    icon_.setToolTip(QString::fromUtf8(label.accessibilityLabel.data(),
                                       static_cast<qsizetype>(label.accessibilityLabel.size())));
}

} // namespace wordlark
