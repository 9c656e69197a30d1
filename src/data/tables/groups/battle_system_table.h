#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_BattleSystem {

// Hundredths of battle power for each point of an ability.
struct BattlePoint {
  TBL::AbilityType AbilityType{};
  uint32_t ChangeBattlePoint = 0;
};

// Hundredths of battle power for knowing a skill.
struct BattlePointSkill {
  uint32_t Index = 0;
  uint32_t ChangeBattlePoint = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_BattleSystem";

  KeyedList<&FLM_BattleSystem::BattlePoint::AbilityType> BattlePoint;
  KeyedList<&FLM_BattleSystem::BattlePointSkill::Index> BattlePointSkill;
};

}  // namespace farland::TBL::FLM_BattleSystem
