#include "solo/state_skill_rush.h"

#include "solo/tiny_net_entity.h"

namespace farland::solo {

void state_skill_rush::TakePendingSkill() {
  m_targetDir = Entity().useSkillInfo().targetDir;
  skill_cast_state::TakePendingSkill();
}

bool state_skill_rush::CanCast() { return skill_cast_state::CanCast() && m_skillTarget; }

void state_skill_rush::Move() {
  tiny_net_entity& entity = Entity();
  Vec3 landing{};
  if (!entity.FindPositionForRush(m_skillTarget.Get(), landing)) return;
  entity.Pathfinder->Teleport(landing, true);
  entity.SetHasPosition(false);
}

void state_skill_rush::Exit() {
  Entity().useSkillInfo().Clear();
  m_targetDir = -1;
  skill_cast_state::Exit();
}

}  // namespace farland::solo
