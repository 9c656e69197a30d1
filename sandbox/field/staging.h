#pragma once

#include "sandbox/field/field.h"

namespace farland::sandbox {

// How a test arranges the field around one character, before or after its client has entered. A connected client is
// told of every change. Offsets are in cells from the character, and end on the nearest walkable cell.
class Staging {
 public:
  Staging(World& world, Character& character) : _World(world), _Character(character) {}

  Actor& Self() const;
  Field& Here() const { return FieldOf(_World, _Character); }

  // At the start of that map.
  void MoveToMap(int32_t stageIndex) const;
  void Place(glm::vec3 position) const;
  // Removes the map's own monsters for good; the townsfolk stay.
  void ClearMonsters() const;
  // It waits where it is put, fights back, and does not respawn. The reference dies with its corpse: keep the id.
  Actor& Spawn(int32_t unitIndex, glm::vec3 offset) const;
  Drop& DropItem(int32_t itemIndex, int32_t count, glm::vec3 offset) const;

  // 0 kills it.
  void SetHp(int32_t hp) const;
  void SetMp(int32_t mp) const;
  // Raises it to the start of that level, with the stat points earned on the way.
  void SetLevel(int32_t level) const;
  void GrantExp(int64_t exp) const;
  void GrantItem(int32_t itemIndex, int64_t count = 1) const;
  void GrantBuff(uint32_t abilityIndex) const;

 private:
  World& _World;
  Character& _Character;
};

}  // namespace farland::sandbox
