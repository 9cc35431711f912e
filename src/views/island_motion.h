#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// How the island moves from one stage to the next: a spring, drawn as an easing curve over the time it
// takes to settle, so that every animated value of the island follows the same motion.
class IslandMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve stageEasing READ stageEasing CONSTANT)
    Q_PROPERTY(int stageDuration READ stageDuration CONSTANT)

public:
    using QObject::QObject;

    static QEasingCurve stageEasing();
    // Milliseconds.
    static int stageDuration();
};

} // namespace wordlark
