#pragma once

#include "sandbox/field/field.h"

// What skills, items and periodic buffs do: damage, healing and buffs. In the sandbox they never miss.

namespace farland::sandbox {

// Null when there is no such row.
const Ability* FindAbility(const World& world, uint32_t index);

// Whether the ability may take hold of that target.
bool CanAffect(const Actor& user, const Ability& ability, const Actor& target);
// On all that it can affect in its area around `centre`.
void ApplyAbility(Actor& user, const Ability& ability, const Actor& centre);
// On this target alone, whatever it is.
void ApplyAbilityTo(Actor& user, const Ability& ability, Actor& target);

}  // namespace farland::sandbox
