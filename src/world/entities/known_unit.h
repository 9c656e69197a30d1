#pragma once

#include <cstdint>

#include "engine/scene/ref.h"

namespace farland {

class Unit2D;

// The unit that a message names. Units leave the view all the time, so a missing one is noted in the debug log only.
Ref<Unit2D> KnownUnit(int32_t entityId);

}  // namespace farland
