#include "shell/tray.h"

#include "app/dictation/delivery.h"
#include "views/symbol_font.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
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

QUrl address(std::string_view text) {
    return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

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
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal inset = std::max(1.0, size / 22.0);
        draw(painter, QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
    }
    const QPixmap rim = tinted(shape, QColor(0, 0, 0, 150));
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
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

Tray::Tray(RecordingModel& model, Pasteboard& pasteboard, Workspace& workspace,
           SystemSettings& systemSettings, Actions actions, QObject* parent)
    : QObject(parent), model_(model), pasteboard_(pasteboard), workspace_(workspace),
      systemSettings_(systemSettings), actions_(std::move(actions)) {
    if (!actions_.open) {
        actions_.open = [](MainModel::Section) {
        };
    }
    if (!actions_.checkForUpdates) {
        actions_.checkForUpdates = [] {
        };
    }
    if (!actions_.quit) {
        actions_.quit = [] {
            QCoreApplication::quit();
        };
    }
    for (const auto changed :
         {&RecordingModel::phaseChanged, &RecordingModel::problemChanged, &RecordingModel::lastSummaryChanged,
          &RecordingModel::lastTranscriptChanged, &RecordingModel::lastRecordingChanged}) {
        connect(&model_, changed, this, &Tray::scheduleRebuild);
    }
    connect(&model_, &RecordingModel::phaseChanged, this, &Tray::refreshIcon);
    connect(&model_, &RecordingModel::problemChanged, this, &Tray::refreshIcon);
    connect(&menu_, &QMenu::aboutToShow, this, &Tray::rebuild);
    // A click on the icon opens the same menu, as the right button does.
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            menu_.popup(QCursor::pos());
        }
    });
    icon_.setContextMenu(&menu_);
    rebuild();
    refreshIcon();
}

bool Tray::show() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return false;
    }
    icon_.show();
    return true;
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
                font.setPixelSize(static_cast<int>(area.height()));
                painter.setFont(font);
                painter.setPen(Qt::white);
                painter.drawText(area, Qt::AlignCenter, glyph);
            }));
        }
    }
    return icon;
}

MenuContent::State Tray::state() const {
    return {model_.phase(), model_.problem(), model_.lastSummary(), model_.lastTranscript(),
            model_.lastRecording().has_value()};
}

void Tray::scheduleRebuild() {
    if (rebuildPending_) {
        return;
    }
    rebuildPending_ = true;
    QMetaObject::invokeMethod(this, &Tray::rebuild, Qt::QueuedConnection);
}

void Tray::rebuild() {
    rebuildPending_ = false;
    menu_.clear();
    for (const MenuContent::Entry& entry : MenuContent::entries(state())) {
        switch (entry.kind) {
        case MenuContent::Entry::Kind::separator:
            menu_.addSeparator();
            break;
        case MenuContent::Entry::Kind::line:
            menu_.addAction(menuText(entry.text))->setEnabled(false);
            break;
        case MenuContent::Entry::Kind::item: {
            QAction* item = menu_.addAction(menuText(entry.text));
            const MenuContent::Action action = *entry.action;
            item->setObjectName(QString::fromUtf8(MenuContent::actionName(action).data()));
            if (!entry.shortcut.empty()) {
                item->setShortcut(QKeySequence(QString::fromStdString(entry.shortcut)));
            }
            connect(item, &QAction::triggered, this, [this, action] { perform(action); });
            break;
        }
        }
    }
}

void Tray::refreshIcon() {
    const MenuBarLabel::Label label = MenuBarLabel::label(model_.phase(), model_.needsPermission());
    icon_.setIcon(image(label.icon));
    icon_.setToolTip(QString::fromUtf8(label.accessibilityLabel.data(),
                                       static_cast<qsizetype>(label.accessibilityLabel.size())));
}

void Tray::perform(MenuContent::Action action) {
    using Action = MenuContent::Action;
    switch (action) {
    case Action::openHome:
        actions_.open(MainModel::Section::home);
        return;
    case Action::openHistory:
        actions_.open(MainModel::Section::history);
        return;
    case Action::openVocabulary:
        actions_.open(MainModel::Section::vocabulary);
        return;
    case Action::openSettings:
        actions_.open(MainModel::Section::settings);
        return;
    case Action::allowMicrophone:
        systemSettings_.open(address(SystemSettingsAddress::microphone));
        return;
    case Action::allowHotkey:
        systemSettings_.open(address(SystemSettingsAddress::inputMonitoring));
        return;
    case Action::retryHotkey:
        model_.startMonitoring();
        return;
    case Action::copySummary:
        copyAgain(model_.lastSummary());
        return;
    case Action::copyTranscript:
        copyAgain(model_.lastTranscript());
        return;
    case Action::playRecording:
        if (const auto& recording = model_.lastRecording()) {
            workspace_.openAddress(QUrl::fromLocalFile(QString::fromStdString(recording->string())));
        }
        return;
    case Action::checkForUpdates:
        actions_.checkForUpdates();
        return;
    case Action::quit:
        actions_.quit();
        return;
    }
}

void Tray::copyAgain(const OptionalText& text) {
    if (text && !copyToClipboard(pasteboard_, *text)) {
        model_.report(Problem::clipboardFailed);
    }
}

} // namespace wordlark
