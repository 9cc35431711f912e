#pragma once

#include <QStringView>
#include <QUrl>

class QQmlEngine;

namespace wordlark::Views {

// Lets the engine find the program's QML modules (built into the program) and draws controls in the
// desktop style that follows the application palette. Call before loading any view.
void prepare(QQmlEngine& engine);

// The address of a view of the module, for example url(u"MainView").
QUrl url(QStringView name);

} // namespace wordlark::Views
