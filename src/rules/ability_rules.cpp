/*
 * Answers questions about single ability rows and turns ability values into coloured tooltip text.
 * The text builders walk the ability types of an AblilityData, skip the zeros and ask the system
 * table how each type is shown. Item lines take two steps: one method picks the types to show, the
 * other formats a value and its change. Apart from the constant stat relations, this code keeps
 * nothing of its own between calls.
 */
#include "rules/ability_rules.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "data/state/ability_data.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "rules/classifications.h"
#include "support/strings.h"

namespace farland {
namespace FLM_Extentions {
namespace {

// A loss has no sign in its format because the negative number brings its own: 5 is written "+5"
// and -3 is written "-3".
std::string_view LineFormat(bool percentage, bool gain) {
  if (percentage) return gain ? "<color=green>{0} +{1}%</color>\n" : "<color=red>{0} {1}%</color>\n";
  return gain ? "<color=green>{0} +{1}</color>\n" : "<color=red>{0} {1}</color>\n";
}

}  // namespace

// One of three marks is enough: the flag, a root index of 0, or a root index that points back at
// the row itself.
bool IsRootAbility(AbilityRow ability) {
  return ability->IsRoot || ability->RootAbilityIndex == 0 || ability->RootAbilityIndex == ability->Index;
}

bool IsBeneficialAbility(AbilityRow ability) {
  return IsBuff(ability->BuffType) || IsHealAbility(ability->ApplyAbilityType);
}

// The wider kinds match one way only. A Harm row also counts HarmMagic, HarmNearDmg and HarmRange
// events, but a HarmMagic row does not count a plain Harm event. Attack and its three damage kinds
// work alike.
bool IsNeedToReduceLifeCount(TBL::LifeCntType type, AbilityRow ability) {
  using enum TBL::LifeCntType;
  if (type == ability->LifeCntType) return true;
  if (ability->LifeCntType == LifeCntType_Harm) {
    return IsOneOf(type, LifeCntType_HarmMagic, LifeCntType_HarmNearDmg, LifeCntType_HarmRange);
  }
  return ability->LifeCntType == LifeCntType_Attack &&
         IsOneOf(type, LifeCntType_MagicDmg, LifeCntType_RangeDmg, LifeCntType_NearDmg);
}

EAttackType GetApplyAbilityAttackType(AbilityRow ability) {
  if (ability->ApplyAbilityType == TBL::ApplyAbilityType_NearAttack) return EAttackType::Near;
  return ability->ApplyAbilityType == TBL::ApplyAbilityType_RangeAttack ? EAttackType::Range : EAttackType::Magic;
}

AbilityRow GetApplyAbility(Checked<const TBL::FLM_Skill::Skill> skill) {
  return skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
}

// The limit comes from the vars table and itself counts as range.
bool IsRangeWeaponDistance(int range) { return range >= TableManager::Vars()->AtkRang_DefenceVariable; }

std::string MakeAbilityData(uint32_t abilityIndex) {
  AblilityData values;
  values.SetDataFromApplyAbility(abilityIndex);
  std::string lines;
  // Starts at 1, so type 0 gets no line here, whereas ItemStatLines begins at 0.
  for (int index = 1; index < AblilityData::kTypeCount; ++index) {
    const auto type = static_cast<TBL::AbilityType>(index);
    const int32_t value = values.Get(type);
    if (value == 0) continue;
    const auto view = TableManager::GetSystemItemToolTipView(type);
    // A type without a tooltip view is still listed, as a plain number. A value of 5 ends in "+5%"
    // if the view sets IsPer, otherwise in "+5".
    lines += FormatText(LineFormat(view && view->IsPer, value > 0), ToLocales(EnumName(type)), value);
  }
  return lines;
}

namespace {

using TBL::AbilityType;

// The span owns nothing. It points at one of the constant arrays below, which live as long as the
// program, so callers may keep what AbilitiesFedBy returns.
struct Relation {
  AbilityType stat;
  std::span<const AbilityType> feeds;
};

// What each base stat grows into, as the growth tables convert it.
constexpr std::array kStr{TBL::AbilityType_NearDmg, TBL::AbilityType_NearHit, TBL::AbilityType_NearCritical,
                          TBL::AbilityType_Weight};
constexpr std::array kDex{TBL::AbilityType_RangeDmg, TBL::AbilityType_RangeHit, TBL::AbilityType_RangeCritical,
                          TBL::AbilityType_Defence, TBL::AbilityType_EvadeRange};
constexpr std::array kInt{TBL::AbilityType_MagicDmg,   TBL::AbilityType_MagicHit, TBL::AbilityType_MagicCritical,
                          TBL::AbilityType_MagicBonus, TBL::AbilityType_ReduceMp, TBL::AbilityType_Mp};
constexpr std::array kCon{TBL::AbilityType_Hp, TBL::AbilityType_HpRecovery, TBL::AbilityType_PotionHpRecovery,
                          TBL::AbilityType_Weight};
constexpr std::array kWis{TBL::AbilityType_Mp, TBL::AbilityType_MpRecovery, TBL::AbilityType_MagicDefence};
constexpr std::array kWealth{TBL::AbilityType_Hp,
                             TBL::AbilityType_Mp,
                             TBL::AbilityType_AddDmg,
                             TBL::AbilityType_Hit,
                             TBL::AbilityType_Defence,
                             TBL::AbilityType_MagicDefence,
                             TBL::AbilityType_PVPReduceDmg,
                             TBL::AbilityType_Weight,
                             TBL::AbilityType_CriticalDmg,
                             TBL::AbilityType_CriticalDmgReduce,
                             TBL::AbilityType_CriticalResist,
                             TBL::AbilityType_ReduceDmg};
// Give each stat one entry, since the lookup stops at the first match. The lists themselves may
// overlap: Mp is fed by Int, Wis and Wealth.
constexpr std::array<Relation, 6> kRelations{{{TBL::AbilityType_Str, kStr},
                                              {TBL::AbilityType_Dex, kDex},
                                              {TBL::AbilityType_Int, kInt},
                                              {TBL::AbilityType_Con, kCon},
                                              {TBL::AbilityType_Wis, kWis},
                                              {TBL::AbilityType_Wealth, kWealth}}};

}  // namespace

std::span<const AbilityType> AbilitiesFedBy(AbilityType stat) {
  const auto relation = std::ranges::find(kRelations, stat, &Relation::stat);
  return relation == kRelations.end() ? std::span<const AbilityType>{} : relation->feeds;
}

}  // namespace FLM_Extentions

// Despite its name, `addEnchant` holds the total and not the difference: base 10 and total 12 give
// "10 (2)", total 7 gives "10 (-3)". Equal values leave out the brackets, and a title
// "AbilityType_Str" becomes "Str : ".
std::string Helpers::MakeAblityItemDataString(std::string_view title, const AblilityData& baseData,
                                              const AblilityData& addEnchant, TBL::AbilityType type) {
  const int32_t base = baseData.Get(type);
  const int32_t change = addEnchant.Get(type) - base;
  std::string line = title.empty() ? "" : Replace(title, "AbilityType_", "") + " : ";
  // A zero base is not written, so base 0 with total 3 leaves just " (3)".
  if (base != 0) line += FormatText(base < 0 ? "<color=#FF0000>{0}</color>" : "{0}", base);
  if (change != 0)
    line += FormatText(change > 0 ? "<color=#00FF00> ({0})</color>" : "<color=#FF0000> ({0})</color>", change);
  return line;
}

std::vector<Helpers::StatLine> Helpers::ItemStatLines(const AblilityData& base, const AblilityData& shown) {
  std::vector<StatLine> lines;
  for (int number = 0; number < AblilityData::kTypeCount; ++number) {
    const auto type = static_cast<TBL::AbilityType>(number);
    // Only the total decides: a base of 5 that ends at 0 gets no line.
    if (shown.Get(type) == 0) continue;
    if (const auto view = TableManager::GetSystemItemToolTipView(type); !view || !view->IsView) continue;
    // The title stays empty because the name already has its own field in the StatLine.
    lines.push_back({ToLocales(EnumName(type)), MakeAblityItemDataString("", base, shown, type)});
  }
  return lines;
}

int Helpers::GetAbilityOverlapCountForTooltip(uint32_t abilityIndex, int nowMaxCount) {
  std::unordered_set<uint32_t> visited;
  // The set ends a chain that loops. If row 7 allows 3 stacks and invokes row 9, which allows 5
  // and invokes 7 again, a start at 7 with 1 gives 5.
  while (abilityIndex != 0 && visited.insert(abilityIndex).second) {
    const auto ability = TableManager::GetApplyAbility(abilityIndex);
    if (!ability) break;
    nowMaxCount = std::max<int>(nowMaxCount, ability->MaxOverLap);
    abilityIndex = ability->InvokeAbilityIndex;
  }
  return nowMaxCount;
}

}  // namespace farland
