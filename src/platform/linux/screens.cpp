#include "platform/screens.h"

#include "platform/linux/system.h"

#include <QCursor>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>

namespace wordlark {

namespace {

class ApplicationScreens final : public Screens {
public:
    std::vector<ScreenArea> screens() const override {
        std::vector<ScreenArea> areas;
        const QScreen* primary = QGuiApplication::primaryScreen();
        for (const QScreen* screen : QGuiApplication::screens()) {
            areas.push_back({screen->geometry(), screen->availableGeometry(), QSize(), screen == primary});
        }
        return areas;
    }

    QPoint pointer() const override { return QCursor::pos(); }

    void watch(std::function<void()> changed) override {
        changed_ = std::move(changed);
        if (watching_) {
            return;
        }
        watching_ = true;
        for (QScreen* screen : QGuiApplication::screens()) {
            follow(screen);
        }
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &context_, [this](QScreen* screen) {
            follow(screen);
            notify();
        });
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &context_, [this] { notify(); });
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &context_, [this] { notify(); });
    }

private:
    void follow(QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, &context_, [this] { notify(); });
        QObject::connect(screen, &QScreen::availableGeometryChanged, &context_, [this] { notify(); });
    }

    // Later on the event loop, once for the signals of one change: while a display is being removed the
    // application may still list it, and a new display brings several signals at once.
    void notify() {
        if (pending_) {
            return;
        }
        pending_ = true;
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                pending_ = false;
                if (changed_) {
                    changed_();
                }
            },
            Qt::QueuedConnection);
    }

    // Ends every connection, and every queued call, with the port.
    QObject context_;
    std::function<void()> changed_;
    bool watching_ = false;
    bool pending_ = false;
};

} // namespace

std::unique_ptr<Screens> makeSystemScreens() {
    return std::make_unique<ApplicationScreens>();
}

} // namespace wordlark
