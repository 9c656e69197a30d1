#pragma once

#include <array>
#include <cstdint>

#include "data/tables/table_enums.h"

namespace farland::sandbox {

class World;
struct Actor;

// What a unit fights with. The maxima and the speeds agree with the client's own sums; the rest is simplified.
class Stats {
 public:
  int32_t operator[](TBL::AbilityType type) const { return _Values.at(static_cast<size_t>(type)); }
  void Add(TBL::AbilityType type, int32_t value) { _Values.at(static_cast<size_t>(type)) += value; }

  int32_t MaxHp() const { return (*this)[TBL::AbilityType_Hp]; }
  int32_t MaxMp() const { return (*this)[TBL::AbilityType_Mp]; }
  // In cells.
  int32_t Range() const;
  // Percentages.
  int32_t MoveSpeed() const;
  int32_t AttackSpeed() const;

  // The item row of the worn weapon.
  int32_t weapon = 0;

 private:
  std::array<int32_t, static_cast<size_t>(TBL::AbilityType_Max)> _Values{};
};

// Sums the unit's row and buffs, and a player's level, stat points and equipment. The field does so every tick, so
// whoever changes one of these need tell nobody.
void RefreshStats(World& world, Actor& actor);

}  // namespace farland::sandbox
