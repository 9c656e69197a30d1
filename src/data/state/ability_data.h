#pragma once

#include <array>
#include <cstdint>

#include "data/tables/table_enums.h"

namespace farland {

struct CharExStats;

// One value for each ability type: the currency of all stat arithmetic. It never scales, rounds or caps, and a missing
// table row only skips its step. A type without a slot (AbilityType_Max and beyond) reads 0 and ignores writes.
class AblilityData {
 public:
  static constexpr int kTypeCount = static_cast<int>(TBL::AbilityType_Max);

  int32_t Get(TBL::AbilityType type) const { return HasSlot(type) ? AblilityTypes[static_cast<size_t>(type)] : 0; }

  void Init() { AblilityTypes.fill(0); }
  void SetAblilityTy(TBL::AbilityType type, int32_t value);
  void AddValueAblilityTy(TBL::AbilityType type, int32_t value) { SetAblilityTy(type, Get(type) + value); }
  void AddAblilityTy(const AblilityData& ability);

  // These two start from zero. An NPC gets neither level growth nor class stats.
  void SetDataFromUnitTable(int32_t unitIndex, int32_t level, bool npc);
  void SetDataFromItemTable(int32_t itemIndex, int32_t level);

  void InitClassStat(int32_t unitIndex);
  void AddClassStat(const CharExStats& charExStats);
  // Adds the combat values that follow from the six class stats. Apply it once, to a finished total.
  void ChangeClassStat();

  // Sets (does not add) the value of each row along a chain of invoked abilities. Use a fresh set for each chain.
  void SetDataFromApplyAbility(uint32_t abilityIndex);
  // Adds every row that has the same root as this one: the bonus of an item collection.
  void AddApplyAbilityFamily(uint32_t abilityIndex);

  std::array<int32_t, kTypeCount> AblilityTypes{};
  int32_t countBuffAdd = 0;  // Chain links ever applied; it ends a chain that loops.

 private:
  static constexpr bool HasSlot(TBL::AbilityType type) { return static_cast<uint32_t>(type) < kTypeCount; }
};

}  // namespace farland
