#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace farland {

// Whether an enchant or a tend result is still to be shown, so that the battle power's figure must wait, lest it give
// the outcome away.
bool PowerCountHeld();

// Counts a figure on `label` from `current` to `target` in 0.3 s, after `delayTime` seconds, once the power's count is
// no longer held.
Routine CountEffect(Ref<Text> label, float target, float current, float delayTime);

}  // namespace farland
