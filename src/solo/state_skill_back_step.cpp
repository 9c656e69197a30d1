#include "solo/state_skill_back_step.h"

#include <glm/geometric.hpp>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "solo/tiny_net_entity.h"

namespace farland::solo {

void state_skill_back_step::TakePendingSkill() {
  m_targetDir = Entity().useSkillInfo().targetDir;
  skill_cast_state::TakePendingSkill();
  const auto skill = TableManager::GetSkill(m_skillIndex);
  const auto ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
  m_skillRange = ability ? ability->Range : 0;
}

bool state_skill_back_step::CanCast() { return skill_cast_state::CanCast(); }

void state_skill_back_step::Move() {
  tiny_net_entity& entity = Entity();
  Vec3 landing{};
  bool found = entity.FindPositionForBackStep(m_targetDir, m_skillRange, landing);
  if (!found && entity.Target()) {
    // Away from the target instead.
    Vec3 away = entity.netPosition() - entity.Target()->netPosition();
    away.y = 0;
    if (glm::length(away) > 0) found = entity.FindPositionForBackStep(glm::normalize(away), m_skillRange, landing);
  }
  if (!found) return;
  entity.Pathfinder->Teleport(landing, true);
  entity.SetHasPosition(false);
}

void state_skill_back_step::Exit() {
  Entity().useSkillInfo().Clear();
  m_targetDir = -1;
  skill_cast_state::Exit();
}

}  // namespace farland::solo
