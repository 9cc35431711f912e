#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// The symbol font built into the program, for the Symbol type: its family and the glyph of a symbol name.
class SymbolFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    // Loads the font from the resources on first use.
    explicit SymbolFont(QObject* parent = nullptr);

    static QString family();
    // The glyph for a symbol name; empty for a name without one.
    Q_INVOKABLE static QString glyph(const QString& name);
};

} // namespace wordlark
