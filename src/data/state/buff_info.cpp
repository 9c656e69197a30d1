/*
 * Works out what a buff row is worth to the player at this moment: its own value for each stack, a
 * share of one of the player's values, and an extra for other held buffs that strengthen it.
 * GetFlatAbilityValue leaves the share out, so that CharacterInfo can build the totals from which
 * shares are taken without needing the shares first.
 */
#include "data/state/buff_info.h"

#include <algorithm>

#include "data/state/character_factors.h"
#include "data/state/character_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "engine/scene/clock.h"

namespace farland {
namespace {

// Counts a held buff once, whatever its stacks. An index of 0 marks an unused entry.
int32_t CountHeld(const BuffDictionary& held, const std::vector<uint32_t>& indexes) {
  return static_cast<int32_t>(std::ranges::count_if(
      indexes, [&](uint32_t index) { return index != 0 && held.Contains(static_cast<int32_t>(index)); }));
}

int32_t ValueWithShare(const BuffDictionary& held, const BuffInfo::Ability& ability, int32_t overlapCount,
                       int32_t share) {
  // A value of 10 at 3 stacks with a share of 5 makes 35; an AddValue of 2 with two listed buffs
  // held raises it to 39. An overlap of 0 counts as one stack.
  const int32_t value = ability.AbilityValue * std::max(1, overlapCount) + share;
  // Other buffs strengthen a value; they do not make one from nothing.
  return value == 0 ? 0 : value + ability.AddValue * CountHeld(held, ability.AddValueAbilityIndex);
}

}  // namespace

void BuffInfo::StartCountdown(int32_t seconds) {
  SetRemainTick(seconds);
  RemainTime = static_cast<float>(Clock::UnscaledNow() + seconds);
}

int32_t BuffInfo::GetAbilityValue(const BuffDictionary& held, Checked<const Ability> ability,
                                  TBL::AbilityType abilityType, int32_t overlapCount) {
  if (!ability || ability->AbilityType != abilityType) return 0;
  const int32_t share = AddCharacterFactorType(held, *ability, abilityType, ability->CharFactorType,
                                               ability->CharFactorPer, overlapCount);
  return ValueWithShare(held, *ability, overlapCount, share);
}

int32_t BuffInfo::GetFlatAbilityValue(const BuffDictionary& held, const Ability& ability, int32_t overlapCount) {
  return ValueWithShare(held, ability, overlapCount, 0);
}

int32_t BuffInfo::AddCharacterFactorType(const BuffDictionary& held, const Ability& ability,
                                         TBL::AbilityType abilityType, TBL::CharFactorType factorType,
                                         int32_t factorPer, int32_t overlapCount) {
  if (!FLM_Extentions::IsAssociageFactor(abilityType, factorType)) return 0;
  // With a base of 2000, a factor of 500 and 2 stacks, the share is 500 * 0.001 * 2 * 2000 * 0.01
  // = 20.
  const int32_t base = CharacterInfo::Instance()->GetFactorBase(FLM_Extentions::ConvertAssociateAbility(factorType));
  // In float and in this order, to round as the server does.
  return TruncateToInt(static_cast<float>(factorPer + GetAddFactor(held, ability)) * 0.001f *
                       static_cast<float>(overlapCount) * static_cast<float>(base) * 0.01f);
}

int32_t BuffInfo::GetAddFactor(const BuffDictionary& held, const Ability& ability) {
  return ability.AddCharFactorPer * CountHeld(held, ability.AddCharFactorPerAbilityIndex);
}

}  // namespace farland
