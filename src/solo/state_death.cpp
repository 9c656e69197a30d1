/*
 * Keeps a dead entity for its respawn time, then deletes it from the dungeon or sends it to
 * state_idle. The revival itself happens in Exit, steered by m_isRevive.
 */
#include "solo/state_death.h"

#include <algorithm>

#include "solo/state_idle.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {

void state_death::Enter() {
  State::Enter();
  tiny_net_entity& entity = Entity();
  m_isRevive = false;
  entity.SetEnableToSearch(false);
  // A respawn time of 0 still waits MIN_RESPAWN_TIME before the entity is deleted.
  m_respawnTime = std::max(static_cast<float>(entity.RespawnTime), MIN_RESPAWN_TIME);
  entity.SetDeath();
  entity.IsMovableState = false;
}

void state_death::Execute() {
  State::Execute();
  if (waitingExitState) return;
  tiny_net_entity& entity = Entity();
  // The player's entity never leaves by itself.
  if (!entity.Npc || stateElapsedTime <= m_respawnTime) return;
  if (entity.RespawnTime < 1) {
    m_isRevive = false;
    waitingExitState = true;
    if (entity.parent) entity.parent->DeleteEntity(entity.EntityId);
    return;
  }
  waitingExitState = true;
  // Must be set before the change of state, since Exit reads it; leaving in any other way revives
  // nothing.
  m_isRevive = true;
  entity.ChangeState<state_idle>();
}

void state_death::Exit() {
  tiny_net_entity& entity = Entity();
  if (m_isRevive) {
    entity.SetRevive();
    entity.SetEnableToSearch(true);
  }
  entity.IsMovableState = true;
  State::Exit();
}

}  // namespace farland::solo
