/*
 * Builds the main QML window on the first show, hands it the models as initial properties and
 * carries its position and size from one run to the next. Each show settles the section, creates
 * the view if there is none, prunes the history and runs onOpen before the window appears. Moves
 * and resizes restart a single-shot timer that writes the frame to the settings, while the close
 * event writes it at once through the event filter. Creation reads that same key back, so the
 * writer and the reader must agree on the list's order.
 */
#include "shell/main_window.h"

#include "views/views.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QVariantList>
#include <algorithm>

namespace wordlark {

const QString MainWindow::frameKey = QStringLiteral("windowFrame.main");

namespace {

// The saved frame, when it is four whole numbers.
std::optional<QRect> storedFrame(const QVariant& value) {
    // A key that was never written fails here too, and initialFrame() then falls back to the
    // centred default.
    if (value.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    const QVariantList numbers = value.toList();
    if (numbers.size() != 4) {
        return std::nullopt;
    }
    int parts[4];
    for (int index = 0; index < 4; ++index) {
        bool ok = false;
        parts[index] = numbers[index].toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    return QRect(parts[0], parts[1], parts[2], parts[3]);
}

// Any overlap is enough: on a 1920 wide screen a frame starting at x = 1900 still counts, though
// just 20 pixels of it show.
bool onSomeScreen(const QRect& frame) {
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&frame](const QScreen* screen) {
        return screen->availableGeometry().intersects(frame);
    });
}

} // namespace

MainWindow::MainWindow(MainViewModels models, SettingsStore& settings, MainWindowActions actions,
                       std::chrono::milliseconds frameSaveDelay, QObject* parent)
    : QObject(parent), models_(models), settings_(settings), actions_(std::move(actions)) {
    frameSave_.setSingleShot(true);
    frameSave_.setInterval(frameSaveDelay);
    connect(&frameSave_, &QTimer::timeout, this, &MainWindow::saveFrame);
}

// Setting engine_ after the delegated constructor is early enough, because the view is not made
// before show() calls create().
MainWindow::MainWindow(QQmlEngine& engine, MainViewModels models, SettingsStore& settings,
                       MainWindowActions actions, std::chrono::milliseconds frameSaveDelay, QObject* parent)
    : MainWindow(models, settings, std::move(actions), frameSaveDelay, parent) {
    engine_ = &engine;
}

// Defined here because the header only forward-declares QQuickView, and unique_ptr needs the
// complete type to delete it.
MainWindow::~MainWindow() = default;

void MainWindow::show(std::optional<MainModel::Section> section) {
    // Done before create(), so that a new view loads with the wanted section already set.
    if (section && *section != models_.main.section()) {
        models_.main.setSection(*section);
    }
    if (!view_) {
        create();
    }
    // Closing only hid the window: its screens, kept all along, would still show the day it was closed.
    models_.history.prune();
    actions_.onOpen();
    view_->show();
    view_->raise();
    view_->requestActivate();
}

QQuickWindow* MainWindow::window() const {
    return view_.get();
}

bool MainWindow::isVisible() const {
    return view_ && view_->isVisible();
}

void MainWindow::create() {
    view_ = engine_ ? std::make_unique<QQuickView>(engine_, nullptr) : std::make_unique<QQuickView>();
    Views::prepare(*view_->engine());
    view_->setTitle(QStringLiteral("Wordlark"));
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setMinimumSize(minimumSize);
    // Must come before setSource(): initial properties are applied while the root object is being
    // created.
    view_->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&models_.main)},
                                 {QStringLiteral("recording"), QVariant::fromValue(&models_.recording)},
                                 {QStringLiteral("history"), QVariant::fromValue(&models_.history)},
                                 {QStringLiteral("vocabulary"), QVariant::fromValue(&models_.vocabulary)},
                                 {QStringLiteral("setup"), QVariant::fromValue(&models_.setup)},
                                 {QStringLiteral("loginItem"), QVariant::fromValue(&models_.loginItem)},
                                 {QStringLiteral("speech"), QVariant::fromValue(&models_.speech)},
                                 {QStringLiteral("dictationKey"), QVariant::fromValue(&models_.dictationKey)},
                                 {QStringLiteral("menu"), QVariant::fromValue(&models_.menu)}});
    view_->setSource(Views::url(u"MainView"));
    // The root is null when the view failed to load. The signal is declared in QML, so it can only
    // be connected by name, which is why requestOnboarding() has to be a slot.
    if (QQuickItem* root = view_->rootObject()) {
        connect(root, SIGNAL(showOnboarding()), this, SLOT(requestOnboarding()));
    }
    // Placed before the change signals are connected, so that restoring the frame does not itself
    // start a save.
    view_->setGeometry(initialFrame());

    // Every move or resize is saved once the window stays still, and at the latest when it closes.
    for (const auto changed :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged}) {
        connect(view_.get(), changed, &frameSave_, qOverload<>(&QTimer::start));
    }
    view_->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_.get() && event->type() == QEvent::Close) {
        // The frame is written right below, so a save still pending from the last move is dropped.
        frameSave_.stop();
        saveFrame();
        actions_.onClose();
    }
    return QObject::eventFilter(watched, event);
}

QRect MainWindow::initialFrame() const {
    // A saved size of 600 x 400 is widened to 700 x 480 from the same top left corner, and that
    // larger frame is the one tested against the screens.
    if (const auto saved = storedFrame(settings_.value(frameKey))) {
        // A frame left on a screen that is gone, or squeezed below the minimum by hand, is not reused as is.
        const QRect frame(saved->topLeft(), saved->size().expandedTo(minimumSize));
        if (onSomeScreen(frame)) {
            return frame;
        }
    }
    // With 1920 x 1080 available at the origin the default lands at (550, 250). Without a screen
    // it stays at (0, 0).
    QRect frame(QPoint(), contentSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        frame.moveCenter(screen->availableGeometry().center());
    }
    return frame;
}

// Needs view_, which holds because only signals and events of the created view lead here.
// geometry() leaves out the title bar, as setGeometry() does on restoring, so the window does not
// creep from run to run.
void MainWindow::saveFrame() {
    const QRect frame = view_->geometry();
    settings_.setValue(frameKey, QVariantList{qint64{frame.x()}, qint64{frame.y()}, qint64{frame.width()},
                                              qint64{frame.height()}});
}

void MainWindow::requestOnboarding() {
    actions_.showOnboarding();
}

} // namespace wordlark
