#include "views/island_motion.h"

#include "app/island/island_layout.h"

#include <cmath>

namespace wordlark {

QEasingCurve IslandMotion::stageEasing() {
    QEasingCurve curve;
    curve.setCustomType([](qreal progress) -> qreal {
        // The spring has settled at the end of the animation; its last frame lands exactly there.
        return progress >= 1 ? 1 : IslandLayout::spring(progress * IslandLayout::springDuration());
    });
    return curve;
}

int IslandMotion::stageDuration() {
    return static_cast<int>(std::lround(IslandLayout::springDuration() * 1000));
}

} // namespace wordlark
