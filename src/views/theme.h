#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// The colours and text sizes every screen draws with. Dark or light follows the application palette (a dark
// window colour means the dark appearance) and changes live when the palette changes.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY appearanceChanged)

    Q_PROPERTY(QColor navy READ navy CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    // The window's background behind the content (the main and onboarding windows).
    Q_PROPERTY(QColor paper READ paper NOTIFY appearanceChanged)
    // Cards, the selected sidebar row, lists.
    Q_PROPERTY(QColor controlBackground READ controlBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor label READ label NOTIFY appearanceChanged)
    Q_PROPERTY(QColor secondaryLabel READ secondaryLabel NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tertiaryLabel READ tertiaryLabel NOTIFY appearanceChanged)
    Q_PROPERTY(QColor separator READ separator NOTIFY appearanceChanged)
    // Warnings use the system's orange, never the theme's.
    Q_PROPERTY(QColor systemOrange READ systemOrange NOTIFY appearanceChanged)
    Q_PROPERTY(QColor systemGreen READ systemGreen NOTIFY appearanceChanged)
    Q_PROPERTY(QColor systemRed READ systemRed NOTIFY appearanceChanged)
    Q_PROPERTY(QColor systemYellow READ systemYellow NOTIFY appearanceChanged)
    // Link-style buttons.
    Q_PROPERTY(QColor link READ link NOTIFY appearanceChanged)

    // The onboarding palette.
    Q_PROPERTY(QColor accent READ accent NOTIFY appearanceChanged)
    Q_PROPERTY(QColor accentLabel READ accentLabel NOTIFY appearanceChanged)
    Q_PROPERTY(QColor greenText READ greenText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor greenFill READ greenFill NOTIFY appearanceChanged)
    Q_PROPERTY(QColor amberText READ amberText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor amberFill READ amberFill NOTIFY appearanceChanged)

    // Text sizes, in pixels, of the text styles the screens name.
    Q_PROPERTY(int captionSize READ captionSize CONSTANT)
    Q_PROPERTY(int calloutSize READ calloutSize CONSTANT)
    Q_PROPERTY(int bodySize READ bodySize CONSTANT)
    Q_PROPERTY(int headlineSize READ headlineSize CONSTANT)
    Q_PROPERTY(int title3Size READ title3Size CONSTANT)
    Q_PROPERTY(int title2Size READ title2Size CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr);

    bool dark() const { return dark_; }

    static QColor navy();
    static QColor orange();
    QColor paper() const;
    QColor controlBackground() const;
    QColor label() const;
    QColor secondaryLabel() const;
    QColor tertiaryLabel() const;
    QColor separator() const;
    QColor systemOrange() const;
    QColor systemGreen() const;
    QColor systemRed() const;
    QColor systemYellow() const;
    QColor link() const;
    QColor accent() const;
    QColor accentLabel() const;
    QColor greenText() const;
    QColor greenFill() const;
    QColor amberText() const;
    QColor amberFill() const;

    static int captionSize() { return 10; }
    static int calloutSize() { return 12; }
    static int bodySize() { return 13; }
    static int headlineSize() { return 13; }
    static int title3Size() { return 15; }
    static int title2Size() { return 17; }

    // `color` with its opacity multiplied by `opacity`, for the fills the screens draw at a fraction.
    Q_INVOKABLE static QColor faded(const QColor& color, double opacity);
    // The point size that draws text `pixels` high on the primary screen, for sizes between whole pixels.
    Q_INVOKABLE static qreal points(qreal pixels);

signals:
    void appearanceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readPalette();
    QColor pick(QColor light, QColor darkColor) const { return dark_ ? darkColor : light; }

    bool dark_ = false;
};

} // namespace wordlark
