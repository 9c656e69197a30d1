#pragma once

#include <cstdint>

#include "sandbox/game/world.h"

namespace farland::sandbox {

// The level of that node group of the tend tree that the character has learned; 0 for a group not learned.
int TendLevelOf(Character& character, uint32_t group);

}  // namespace farland::sandbox
