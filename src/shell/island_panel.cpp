#include "shell/island_panel.h"

#include "platform/linux/floating_panel.h"
#include "views/island_motion.h"
#include "views/views.h"

#include <QSurfaceFormat>
#include <QVariantMap>
#include <vector>

namespace wordlark {

namespace {

// The island's outline reaches past its item by its ears (at most 9) and a pixel of smoothing.
constexpr qreal outlineMargin = 10;

QQuickItem* findItem(QQuickItem* item, QStringView objectName) {
    if (item->objectName() == objectName) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

IslandLayout::Rect rect(const QRect& area) {
    return {area.x(), area.y(), area.width(), area.height()};
}

std::vector<IslandLayout::Screen> layoutScreens(const std::vector<ScreenArea>& areas) {
    std::vector<IslandLayout::Screen> screens;
    screens.reserve(areas.size());
    for (const ScreenArea& area : areas) {
        screens.push_back(
            {rect(area.frame),
             rect(area.available),
             {static_cast<double>(area.notch.width()), static_cast<double>(area.notch.height())},
             area.primary});
    }
    return screens;
}

} // namespace

IslandPanel::IslandPanel(RecordingModel& recording, IslandModel& model, Screens& screens, QQmlEngine& engine,
                         std::function<void()> giveBackMemory, QObject* parent)
    : QObject(parent), recording_(recording), model_(model), screens_(screens), engine_(engine),
      giveBackMemory_(std::move(giveBackMemory)) {
    const QPointer<IslandPanel> self(this);
    model_.onChange = [self](bool present) {
        if (self) {
            self->setTakesInput(present);
            self->followStage();
        }
    };
    connect(&recording_, &RecordingModel::phaseChanged, this, &IslandPanel::followStage);
    screens_.watch([self] {
        if (self) {
            self->show();
        }
    });
    // The hidden stage's fade, then a little more so that its last frame is drawn.
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(IslandMotion::stageDuration() + 100);
    connect(&releaseTimer_, &QTimer::timeout, this, &IslandPanel::release);
    trimTimer_.setSingleShot(true);
    trimTimer_.setInterval(trimDelay);
    connect(&trimTimer_, &QTimer::timeout, this, [this] {
        if (giveBackMemory_) {
            giveBackMemory_();
        }
    });
}

IslandPanel::~IslandPanel() {
    model_.onChange = [](bool) {
    };
    screens_.watch({});
    delete view_;
}

IslandStage IslandPanel::stage() const {
    return IslandLayout::stage(recording_.phase(), model_.hasResult());
}

void IslandPanel::show() {
    const bool entering = !window_;
    if (entering && stage() == IslandStage::hidden) {
        return;
    }
    const std::vector<ScreenArea> areas = screens_.screens();
    const QPoint pointer = screens_.pointer();
    const auto chosen = IslandLayout::chooseScreen(layoutScreens(areas), {pointer.x(), pointer.y()});
    if (!chosen) {
        return;
    }
    if (entering) {
        create();
    }
    const ScreenArea& area = areas[*chosen];
    const IslandLayout::Rect frame = IslandLayout::panelFrame(layoutScreens({area}).front());
    window_->setGeometry(frame.x, frame.y, frame.width, frame.height);

    if (!view_ || area.frame != placedOn_ || area.notch != placedNotch_) {
        placedOn_ = area.frame;
        placedNotch_ = area.notch;
        loadView(area.notch, entering);
    }
    window_->show();
    window_->raise();
}

void IslandPanel::followStage() {
    if (stage() == IslandStage::hidden) {
        if (window_ && !releaseTimer_.isActive()) {
            releaseTimer_.start();
        }
        return;
    }
    releaseTimer_.stop();
    trimTimer_.stop();
    if (!window_) {
        show();
    }
}

// The view, the window and with it the scene graph and the graphics context go; the compiled view stays,
// so that the next show is quick. The heap keeps what they freed until it is handed back (some 19 MB with
// a software OpenGL driver).
void IslandPanel::release() {
    if (stage() != IslandStage::hidden) {
        return;
    }
    delete view_;
    island_ = nullptr;
    window_.reset();
    trimTimer_.start();
}

// A new view for each screen, so that it is drawn for the notch of the screen it is on. A view made with
// the window starts from the hidden stage and grows from there.
void IslandPanel::loadView(QSize notch, bool entering) {
    if (island_) {
        disconnect(island_, nullptr, this, nullptr);
    }
    if (view_) {
        view_->setParentItem(nullptr);
        view_->deleteLater();
        // The pointer may rest on the island being replaced: its leaving is never reported, and the card
        // would stay for good.
        if (model_.isHovering()) {
            model_.setHovering(false);
        }
    }
    const QVariantMap properties{{QStringLiteral("recording"), QVariant::fromValue(&recording_)},
                                 {QStringLiteral("model"), QVariant::fromValue(&model_)},
                                 {QStringLiteral("notchWidth"), notch.width()},
                                 {QStringLiteral("notchHeight"), notch.height()},
                                 {QStringLiteral("entering"), entering}};
    view_ = qobject_cast<QQuickItem*>(component_->createWithInitialProperties(properties));
    if (!view_) {
        island_ = nullptr;
        qWarning("island view: %s", qPrintable(component_->errorString()));
        return;
    }
    view_->setParentItem(window_->contentItem());
    view_->setSize(window_->size());
    island_ = findItem(view_, u"island");
    if (!island_) {
        return;
    }
    for (const auto changed : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                               &QQuickItem::heightChanged, &QQuickItem::scaleChanged}) {
        connect(island_, changed, this, &IslandPanel::fitToIsland);
    }
    fitToIsland();
}

void IslandPanel::create() {
    if (!component_) {
        component_ = std::make_unique<QQmlComponent>(&engine_, Views::url(u"IslandView"));
    }
    window_ = std::make_unique<QQuickWindow>();
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;
    if (!model_.hasResult()) {
        flags |= Qt::WindowTransparentForInput;
    }
    window_->setFlags(flags);
    // Transparent around the island; the shapes' curved edges smoothed by multisampling.
    QSurfaceFormat format = window_->format();
    format.setAlphaBufferSize(8);
    format.setSamples(4);
    window_->setFormat(format);
    window_->setColor(Qt::transparent);
    const QSize size(IslandLayout::panelWidth, IslandLayout::panelHeight);
    window_->resize(size);
    window_->setMinimumSize(size);
    window_->setMaximumSize(size);
    keepOnEveryWorkspace(*window_);
}

// Only the island is drawn and takes the pointer: a click beside a card reaches the window below, as through
// the clear parts of a panel elsewhere, and a desktop without compositing draws no dark box around it.
void IslandPanel::fitToIsland() {
    if (!island_) {
        return;
    }
    const QRectF outline(-outlineMargin, 0, island_->width() + 2 * outlineMargin, island_->height());
    window_->setMask(QRegion(island_->mapRectToScene(outline).toAlignedRect()));
}

void IslandPanel::setTakesInput(bool takesInput) {
    if (window_) {
        window_->setFlag(Qt::WindowTransparentForInput, !takesInput);
    }
}

} // namespace wordlark
