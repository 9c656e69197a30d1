#pragma once

#include "protocol/messages/stat_records.h"
#include "sandbox/field/field.h"

namespace farland::sandbox {

// Refreshes or stacks a held buff, and replaces another of its group. Works between two maps as well.
void AddBuff(World& world, Actor& holder, const Ability& row, int32_t giverId);
// False when the actor held none such.
bool RemoveBuffs(Actor& holder, const std::function<bool(const Buff&)>& matches);
// One tick: periodic buffs fire, and spent ones end.
void AgeBuffs(Actor& holder);

bool IsStunned(const Actor& actor);
bool IsRooted(const Actor& actor);

BattleBuffInfoT Describe(const Buff& buff);
// For a client that has just made its own unit.
void RetellBuffs(const Actor& player);

}  // namespace farland::sandbox
