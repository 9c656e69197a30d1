#pragma once

#include <cstdint>

#include "engine/scene/geometry.h"

namespace farland::solo {

class tiny_net_entity;

// Changes of a solo entity that the client hears of at once rather than with the tick. Without a sector the entity
// is seen by nobody, and these do nothing (the dropped item excepted).
class Sync {
 public:
  // With `notify` to the users of the view area; without it to the player alone, for the player's own entity.
  static void BattleBuffBroadcast(const tiny_net_entity& unitEntity, int32_t buffIndex, int32_t buffTick,
                                  int32_t childBuffInfo, int32_t overlapCount, int32_t remainCount, bool notify);
  static void RiviveEntityBroadcast(const tiny_net_entity& unitEntity);
  // Queued in the entity's sector for the next tick.
  static void DieEntityBroadcast(const tiny_net_entity& unitEntity, int32_t attacker, int32_t tend,
                                 int32_t graveStoneEmoticonIndex);
  // Removes the entity from the dungeon and tells its view area.
  static void RemoveEntityBroadcast(tiny_net_entity& unitEntity, int32_t removeType);
  static void UseItemBroadcast(const tiny_net_entity& unitEntity, int32_t itemIndex);
  // Shows a dropped item, wherever it fell.
  static void CreateItemEntityBroadcast(int32_t entityId, int32_t entityType, Vec3 spawnPoint, int32_t count,
                                        int32_t hostCharacterSeq);
};

}  // namespace farland::solo
