// One window on Qt's Wayland platform with the app id given as the only argument, shown until the program
// is ended; the Wayland tests open it in a headless compositor.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class Window final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::white); }
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    QGuiApplication::setDesktopFileName(QString::fromUtf8(argv[1]));
    Window window;
    window.resize(200, 100);
    window.show();
    return QGuiApplication::exec();
}
