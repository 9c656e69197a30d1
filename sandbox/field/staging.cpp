/*
 * Changes one character's surroundings or state by calling the same functions that play uses, so
 * that their messages and side effects follow. Steps that need the actor go through Self, which
 * makes sure that the character is placed first.
 */
#include "sandbox/field/staging.h"

#include "data/tables/groups/apply_ability_table.h"
#include "protocol/messages/inventory.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/combat.h"
#include "sandbox/field/death.h"
#include "sandbox/field/experience.h"
#include "sandbox/field/loot.h"
#include "sandbox/field/monsters.h"
#include "sandbox/field/movement.h"
#include "sandbox/field/travel.h"

namespace farland::sandbox {

Actor& Staging::Self() const {
  EnsurePlaced(_World, _Character);
  return ActorOf(_World, _Character);
}

void Staging::MoveToMap(int32_t stageIndex) const { Travel(_World, _Character, StartOf(_World, stageIndex)); }

void Staging::Place(glm::vec3 position) const { Jump(Self(), NearestGround(Here(), position)); }

void Staging::ClearMonsters() const {
  // Only monsters on permanent posts go, so others stay. The pending respawns must be cleared as
  // well, or monsters already dead would return.
  Here().npcs.remove_if([](const Actor& npc) { return npc.post.permanent && IsMonster(npc); });
  Here().respawns.clear();
}

Actor& Staging::Spawn(int32_t unitIndex, glm::vec3 offset) const {
  return Here().Spawn({.unitIndex = unitIndex, .position = NearestGround(Here(), Self().position + offset)});
}

Drop& Staging::DropItem(int32_t itemIndex, int32_t count, glm::vec3 offset) const {
  return sandbox::DropItem(Here(), itemIndex, count, Self().position + offset, _Character.seq);
}

void Staging::SetHp(int32_t hp) const {
  Actor& self = Self();
  // Stats come first, so that the vitals are set against current ones.
  RefreshStats(_World, self);
  SetVitals(self, hp, self.mp);
  // It counts as felled by itself; without a field only its vitals change.
  if (!self.IsAlive() && self.field) Fell(self, self.id);
}

void Staging::SetMp(int32_t mp) const {
  RefreshStats(_World, Self());
  SetVitals(Self(), Self().Hp(), mp);
}

void Staging::SetLevel(int32_t level) const {
  // Grants just the missing experience: from 500 to a level that starts at 1200 it is 700, and a
  // level already passed gives 0 instead of taking any away.
  GrantExp(std::max<int64_t>(0, ExpAtStartOf(_World, level) - _Character.exp));
}

void Staging::GrantExp(int64_t exp) const { Reward(_World, _Character, exp, 0); }

void Staging::GrantItem(int32_t itemIndex, int64_t count) const {
  _Character.Send(STC_EAT_ITEM_NTFT{.AddCount = count, .AddItem = _Character.inventory.Add(_World, itemIndex, count)});
}

void Staging::GrantBuff(uint32_t abilityIndex) const {
  AddBuff(_World, Self(), *_World.Table<TBL::FLM_ApplyAbility::RootObject>().Ability.Find(abilityIndex), Self().id);
}

}  // namespace farland::sandbox
