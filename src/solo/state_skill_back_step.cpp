/*
 * Gives a jump skill its range and its landing spot. TakePendingSkill must run first, since
 * FindLanding searches with the range that it reads from the ability row.
 */
#include "solo/state_skill_back_step.h"

#include <glm/geometric.hpp>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "solo/tiny_net_entity.h"

namespace farland::solo {

void state_skill_back_step::TakePendingSkill() {
  skill_jump_state::TakePendingSkill();
  const auto skill = TableManager::GetSkill(m_skillIndex);
  const auto ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
  // A missing skill or ability row leaves a range of 0.
  m_skillRange = ability ? ability->Range : 0;
}

bool state_skill_back_step::FindLanding(Vec3& landing) {
  tiny_net_entity& entity = Entity();
  if (entity.FindPositionForBackStep(m_targetDir, m_skillRange, landing)) return true;
  if (!entity.Target()) return false;
  // Away from the target instead.
  Vec3 away = entity.netPosition() - entity.Target()->netPosition();
  // Height is dropped to keep the direction level. The length test below then stops normalize from
  // dividing by zero when both stand on the same x and z.
  away.y = 0;
  return glm::length(away) > 0 && entity.FindPositionForBackStep(glm::normalize(away), m_skillRange, landing);
}

}  // namespace farland::solo
