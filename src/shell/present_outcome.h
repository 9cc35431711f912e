#pragma once

#include "app/dictation/delivery.h"
#include "app/dictation/dictation_outcome.h"
#include "app/dictation/recording_model.h"
#include "app/island/island_model.h"
#include "shell/island_panel.h"

#include <functional>

namespace wordlark {

// The recording model's receiver of outcomes, for the island. A started recording clears any card and
// shows the island on the screen under the pointer. A finished text is delivered (Enter only after a
// polished one), then shown on a card with how it went; a problem is shown as a notice. A card is
// dismissed after the delay, unless the pointer rests on the island. The recording model is held weakly:
// once it is gone, outcomes change nothing. The island model, the panel and the delivery outlive the
// receiver and its deliveries.
std::function<void(const Outcome&)> presentOutcome(RecordingModel& recording, IslandModel& island,
                                                   IslandPanel& panel, Delivery& delivery);

} // namespace wordlark
