#include "views/views.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

// The modules are linked in statically; these make their types known to the engine.
Q_IMPORT_QML_PLUGIN(WordlarkPlugin)
Q_IMPORT_QML_PLUGIN(Wordlark_ModelsPlugin)

namespace wordlark::Views {

void prepare(QQmlEngine& engine) {
    // The style can be chosen only once, before the first view loads.
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Fusion"));
        return true;
    }();
    Q_UNUSED(styled)
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

QUrl url(QStringView name) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Wordlark/%1.qml").arg(name));
}

} // namespace wordlark::Views
