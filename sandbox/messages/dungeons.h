#pragma once

#include <cstdint>

#include "sandbox/game/world.h"

namespace farland::sandbox {

// The play time left in the special dungeon that the character stands in, 0 elsewhere.
int64_t DungeonRemainSecOf(World& world, Character& character);
// The tower as one who has cleared its floors up to `floor` today: `entriesLeft` of the day's free entries left, its
// purchases of more and its sweeps still whole.
void ClimbTower(World& world, Character& character, int16_t floor, int16_t entriesLeft);
// The tower as the server keeps it for the character today: the entries left and the highest floor cleared.
struct TowerDay {
  int16_t entriesLeft = 0;
  int16_t lastClearFloor = 0;
};
TowerDay TowerOf(World& world, Character& character);
// A monster of that entity id has died: when it was a boss match's titan, its team has won the match.
void BossFell(World& world, int32_t entityId);

}  // namespace farland::sandbox
