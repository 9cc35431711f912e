/*
 * Shows the onboarding in a fixed-size QML window that is built once and reused. Each show runs
 * the open callback, restarts the model and centres the window again before bringing it to the
 * front. Every close passes through the event filter, which records the onboarding as finished and
 * then tells the owner.
 */
#include "shell/onboarding_window.h"

#include "views/views.h"

#include <QEvent>
#include <QQmlError>
#include <QQuickItem>
#include <QScreen>
#include <algorithm>

namespace wordlark {

namespace {

// Centred on the available area; a window taller than that keeps its top on the screen.
QPoint centredPosition(const QRect& available, QSize size) {
    // With 1920 x 1040 available from y = 40, a 560 x 640 window goes to (680, 240). With only 600
    // of height, halving -20 would give y = 30, so the maximum keeps it at 40.
    return {available.x() + (available.width() - size.width()) / 2,
            std::max(available.y(), available.y() + (available.height() - size.height()) / 2)};
}

} // namespace

OnboardingWindow::OnboardingWindow(OnboardingModel& model, RecordingModel& recording, SettingsStore& settings,
                                   std::function<void()> onOpen, std::function<void()> onClose,
                                   QObject* parent)
    : QObject(parent), model_(model), recording_(recording), settings_(settings), onOpen_(std::move(onOpen)),
      onClose_(std::move(onClose)) {}

OnboardingWindow::~OnboardingWindow() = default;

void OnboardingWindow::create() {
    window_ = std::make_unique<QQuickView>();
    Views::prepare(*window_->engine());
    window_->setTitle(QStringLiteral("Wordlark 시작하기"));
    // CustomizeWindowHint drops the default decorations, leaving just the title and the close
    // button asked for.
    window_->setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window_->setMinimumSize(size);
    window_->setMaximumSize(size);
    window_->resize(size);
    window_->setResizeMode(QQuickView::SizeRootObjectToView);
    window_->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model_)},
                                   {QStringLiteral("recording"), QVariant::fromValue(&recording_)}});
    window_->setSource(Views::url(u"OnboardingView"));
    // A view that fails to load is only reported: the window stays and is still shown.
    for (const QQmlError& error : window_->errors()) {
        qCritical("%s", qPrintable(error.toString()));
    }
    window_->installEventFilter(this);
}

void OnboardingWindow::show() {
    if (!window_) {
        create();
    }
    onOpen_();
    model_.begin();
    if (const QScreen* screen = window_->screen()) {
        window_->setPosition(centredPosition(screen->availableGeometry(), window_->size()));
    }
    window_->show();
    window_->raise();
    window_->requestActivate();
}

void OnboardingWindow::close() {
    if (window_ && window_->isVisible()) {
        window_->close();
    }
}

bool OnboardingWindow::isVisible() const {
    return window_ && window_->isVisible();
}

// The close button and close() alike: the window is about to close.
bool OnboardingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get() && event->type() == QEvent::Close) {
        // Stored before the callback, so that onClose_ already finds the onboarding finished.
        settings_.setOnboardingFinished(true);
        onClose_();
    }
    // The event is passed on rather than swallowed, so the window goes on to close.
    return QObject::eventFilter(watched, event);
}

} // namespace wordlark
