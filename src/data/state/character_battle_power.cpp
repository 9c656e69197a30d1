/*
 * Adds up a character's battle power as a float: ability totals weighted by a table rate in
 * hundredths, plus a fixed worth for the skills in the skill store. UpdateBattlePower writes the
 * floored sum to CharPower.
 */
#include <cmath>

#include "data/state/character_info.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/battle_system_table.h"
#include "data/tables/table_manager.h"
#include "support/numeric.h"

namespace farland {

int32_t CharacterInfo::GetBattlePoint() const {
  float sum = 0;
  for (int type = 0; type < AblilityData::kTypeCount; ++type) {
    const auto ability = static_cast<TBL::AbilityType>(type);
    if (const auto row = TableManager::GetBattlePoint(ability)) {
      // The rate counts hundredths of a point: an ability of 250 at rate 30 adds 75. An ability
      // without a row adds nothing.
      sum += static_cast<float>(GetAbility(ability)) * static_cast<float>(row->ChangeBattlePoint) * 0.01f;
    }
  }
  if (const auto skills = SkillManager::Instance()) {
    for (const int32_t index : skills->SkillItemInfoDictionary().Keys()) {
      if (const auto row = TableManager::GetBattlePointSkill(index)) {
        sum += static_cast<float>(row->ChangeBattlePoint) * 0.01f;
      }
    }
  }
  // Converting an infinite or NaN float to an integer has no defined result, so such a sum counts
  // as 0.
  return std::isfinite(sum) ? FloorToInt(sum) : 0;
}

void CharacterInfo::UpdateBattlePower() { CharInfo.CharPower.Set(GetBattlePoint()); }

}  // namespace farland
