#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "rules/entity_enums.h"
#include "support/checked_ptr.h"

namespace farland {

class AblilityData;

namespace FLM_Extentions {

using AbilityRow = Checked<const TBL::FLM_ApplyAbility::Ability>;

bool IsRootAbility(AbilityRow ability);
bool IsBeneficialAbility(AbilityRow ability);
// Whether an event of this kind uses up one of the lives of a buff made from `ability`.
bool IsNeedToReduceLifeCount(TBL::LifeCntType type, AbilityRow ability);
// Magic for everything but near and ranged attacks.
EAttackType GetApplyAbilityAttackType(AbilityRow ability);
// Null without a skill or without such a row.
AbilityRow GetApplyAbility(Checked<const TBL::FLM_Skill::Skill> skill);
bool IsRangeWeaponDistance(int range);

// A green or red line, with its line break, for each value that the chain of abilities sets.
std::string MakeAbilityData(uint32_t abilityIndex);
// The abilities that a base stat grows into, as the growth tables convert it; none for another type.
std::span<const TBL::AbilityType> AbilitiesFedBy(TBL::AbilityType stat);

}  // namespace FLM_Extentions

namespace Helpers {

// "Title : 10 (2)": the item's own value and what its enchantment changes.
std::string MakeAblityItemDataString(std::string_view title, const AblilityData& baseData,
                                     const AblilityData& addEnchant, TBL::AbilityType type);
// A line of an item's stats: the ability's name and its value.
struct StatLine {
  std::string Title, Value;
};
// The lines of every ability that `shown` sets and the tooltip view shows, in the abilities' order, each value with
// what `shown` changes of `base`.
std::vector<StatLine> ItemStatLines(const AblilityData& base, const AblilityData& shown);
// The most stacks that any ability of the chain allows, and at least `nowMaxCount`.
int GetAbilityOverlapCountForTooltip(uint32_t abilityIndex, int nowMaxCount);

}  // namespace Helpers
}  // namespace farland
