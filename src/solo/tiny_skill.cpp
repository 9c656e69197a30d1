/*
 * Stores a cool-down as the game time at which it ends, so nothing has to count down. Records are
 * pooled: Allocate fills one through Capture, and Free clears it and hands it back.
 */
#include "solo/tiny_skill.h"

#include <algorithm>

#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"

namespace farland::solo {

void tiny_skill::Capture(int32_t skillIndex, float skillCoolTime, tiny_net_entity* kOwner) {
  _myController = kOwner;
  _skillIndex = skillIndex;
  SetRemainTick(skillCoolTime);
  _data = TableManager::GetSkill(skillIndex);
  _ability = _data ? TableManager::GetApplyAbility(_data->AbilltyIndex) : nullptr;
}

void tiny_skill::Free() {
  _myController = nullptr;
  _data = nullptr;
  _ability = nullptr;
  // Comes last, since the pool may hand the record out again afterwards.
  ReturnToPool();
}

// In single precision, as the game clock is read everywhere in the simulation.
float tiny_skill::RemainTick() const { return std::max(m_time - static_cast<float>(Clock::Now()), 0.0f); }

// Five seconds set at time 100 store 105; RemainTick then gives 2 at 103 and 0 at 110.
void tiny_skill::SetRemainTick(float seconds) { m_time = static_cast<float>(Clock::Now()) + seconds; }

tiny_skill* tiny_skill_builder::Allocate(int32_t skillIndex, float skillCoolTime, tiny_net_entity* kOwner) {
  if (!TableManager::GetSkill(skillIndex)) return nullptr;
  tiny_skill* skill = _factory.Allocate();
  skill->Capture(skillIndex, skillCoolTime, kOwner);
  return skill;
}

}  // namespace farland::solo
