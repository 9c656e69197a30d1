#pragma once

#include <cstdint>

#include "sandbox/game/world.h"

namespace farland::sandbox {

// The play time left in the special dungeon that the character stands in, 0 elsewhere.
int64_t DungeonRemainSecOf(World& world, Character& character);
// A monster of that entity id has died: when it was a boss match's titan, its team has won the match.
void BossFell(World& world, int32_t entityId);

}  // namespace farland::sandbox
