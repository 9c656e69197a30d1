/*
 * Puts the entity at its landing point before the cast, and forgets direction and pending skill on
 * every exit, even after a refused cast.
 */
#include "solo/skill_jump_state.h"

#include "solo/tiny_net_entity.h"

namespace farland::solo {

void skill_jump_state::TakePendingSkill() {
  m_targetDir = Entity().useSkillInfo().targetDir;
  skill_cast_state::TakePendingSkill();
}

void skill_jump_state::Move() {
  Vec3 landing{};
  // Without a landing point only the jump is skipped; the cast goes on.
  if (!FindLanding(landing)) return;
  tiny_net_entity& entity = Entity();
  entity.Pathfinder->Teleport(landing, true);
  entity.SetHasPosition(false);
}

void skill_jump_state::Exit() {
  Entity().useSkillInfo().Clear();
  m_targetDir = -1;
  skill_cast_state::Exit();
}

}  // namespace farland::solo
