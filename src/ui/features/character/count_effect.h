#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace farland {

class Text;

// Counts a figure on `label` from `current` to `target` in 0.3 s, after `delayTime` seconds. It waits while an
// enchant result is still to be shown, so that the figure does not give the outcome away.
Routine CountEffect(Ref<Text> label, float target, float current, float delayTime);

}  // namespace farland
