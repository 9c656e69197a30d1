#pragma once

#include <cstdint>

#include "sandbox/game/world.h"

namespace farland::sandbox {

// The play time left in the special dungeon that the character stands in, 0 elsewhere.
int64_t DungeonRemainSecOf(World& world, Character& character);

}  // namespace farland::sandbox
