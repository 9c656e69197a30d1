/*
 * Answers questions about abilities, skills, tends, forms and pets by searching the loaded table
 * rows. Lookups by a row's own key use Find, while those by other fields use First with a test and
 * so depend on row order when several rows match. The child lookups walk the ability rows and
 * number a root's children by their position, without storing that number anywhere. Nothing here
 * changes a table.
 */
#include <algorithm>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/battle_system_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/table_manager.h"

namespace farland {

using namespace TBL;

namespace {

// A root may name itself in RootAbilityIndex, so the second test keeps it from being counted as
// its own child.
bool IsChildOf(const FLM_ApplyAbility::Ability& row, int64_t root) {
  return row.RootAbilityIndex == root && row.Index != root;
}

// Each needed entry takes one selected entry for itself.
bool Covers(std::span<const uint32_t> selection, const std::vector<uint32_t>& needed) {
  // An empty needed list is covered by any selection, and selected entries that are not needed do
  // no harm.
  return std::ranges::all_of(needed, [&](uint32_t index) {
    // Comparing counts makes repeats matter: needed {5, 5, 7} is not covered by {5, 7, 9}, which
    // has one 5 against two, but is covered by {5, 5, 7, 9}.
    return std::ranges::count(selection, index) >= std::ranges::count(needed, index);
  });
}

}  // namespace

Checked<const FLM_Skill::Skill> TableManager::GetSkill(int64_t key) {
  return FLM_Skill::RootObject::root().Skill.Find(key);
}

Checked<const FLM_Skill::Skill> TableManager::GetSkillByAbilltyIndex(int64_t key) {
  return FLM_Skill::RootObject::root().Skill.First([&](const auto& row) { return row.AbilltyIndex == key; });
}

Checked<const FLM_ApplyAbility::Ability> TableManager::GetApplyAbility(int64_t key) {
  return FLM_ApplyAbility::RootObject::root().Ability.Find(key);
}

// Numbers children from 1 in table order. If root 10 has children 11, 14 and 12 in that order,
// child 14 gives 2. Reordering the rows changes the numbers.
uint8_t TableManager::GetChildAbilityOrderNumber(int64_t rootIndex, int64_t childIndex) {
  uint8_t order = 1;
  for (const auto& row : FLM_ApplyAbility::RootObject::root().Ability) {
    if (!IsChildOf(row, rootIndex)) continue;
    if (row.Index == childIndex) return order;
    // Reached for children alone, so unrelated rows between two children leave no gap in the
    // numbering.
    ++order;
  }
  // 0 means that childIndex is not a child of this root; the root's own index gives 0 as well.
  return 0;
}

// The inverse of GetChildAbilityOrderNumber; the two must walk the same rows with the same test,
// or a number from one would name another child in the other.
uint32_t TableManager::GetApplyAbilityIndexByChildOrderNumber(int64_t rootIndex, uint8_t childOrder) {
  uint8_t order = 1;
  for (const auto& row : FLM_ApplyAbility::RootObject::root().Ability) {
    // The order of the two tests matters: the increment runs for children alone. With children 11,
    // 14 and 12, order 3 passes 11 at 1 and 14 at 2, then returns 12.
    if (IsChildOf(row, rootIndex) && order++ == childOrder) return row.Index;
  }
  return 0;
}

// Gives the children in the order that their numbers follow, so the entry at position 0 is child
// number 1. A root without children gives an empty list.
std::vector<int32_t> TableManager::GetChildBuffList(int64_t rootIndex) {
  std::vector<int32_t> indexes;
  for (const auto& row : FLM_ApplyAbility::RootObject::root().Ability) {
    if (IsChildOf(row, rootIndex)) indexes.push_back(row.Index);
  }
  return indexes;
}

Checked<const FLM_BattleSystem::BattlePoint> TableManager::GetBattlePoint(AbilityType abilityType) {
  return FLM_BattleSystem::RootObject::root().BattlePoint.Find(abilityType);
}

Checked<const FLM_BattleSystem::BattlePointSkill> TableManager::GetBattlePointSkill(int64_t skillIndex) {
  return FLM_BattleSystem::RootObject::root().BattlePointSkill.Find(skillIndex);
}

Checked<const FLM_System::Tend> TableManager::GetSystemTend(int64_t tendValue) {
  // Both bounds are inclusive: a row from 100 to 200 takes 100 and 200 alike. Where ranges meet on
  // one value, the earlier row wins.
  return FLM_System::RootObject::root().Tend.First(
      [&](const auto& row) { return row.MinTend <= tendValue && tendValue <= row.MaxTend; });
}

Checked<const FLM_TendAbility::TendAbility> TableManager::GetTendAbility(int64_t key) {
  return FLM_TendAbility::RootObject::root().TendAbility.Find(key);
}

Checked<const FLM_TendAbility::TendAbility> TableManager::GetTendAbilityByIndex(int64_t key) {
  return GetTendAbility(key);
}

Checked<const FLM_TendAbility::TendAbility> TableManager::GetTendAbility(TendType tend, TendGroupType group,
                                                                         int64_t level, AbilityType ability) {
  // All four fields must agree; the level is matched exactly, with no fall back to a lower one.
  return FLM_TendAbility::RootObject::root().TendAbility.First([&](const auto& row) {
    return row.TendType == tend && row.TendGroupType == group && row.AbilityLevel == level &&
           row.AbilityType == ability;
  });
}

Checked<const FLM_TendAbility::TendAbilityInfo> TableManager::GetTendAbilityInfo(TendType tend, TendGroupType group) {
  return FLM_TendAbility::RootObject::root().TendAbilityInfo.First(
      [&](const auto& row) { return row.TendType == tend && row.TendGroupType == group; });
}

// Leaves the tend type out of the test, so a group that several tends share gives its first row,
// whichever tend that is.
Checked<const FLM_TendAbility::TendAbilityInfo> TableManager::GetTendAbilityInfo(TendGroupType group) {
  return FLM_TendAbility::RootObject::root().TendAbilityInfo.First(
      [&](const auto& row) { return row.TendGroupType == group; });
}

Checked<const FLM_Poly::Poly> TableManager::GetPoly(int64_t key) { return FLM_Poly::RootObject::root().Poly.Find(key); }

Checked<const FLM_Poly::PolyCombine> TableManager::GetPolyCombine(int64_t key) {
  return FLM_Poly::RootObject::root().PolyCombine.Find(key);
}

Checked<const FLM_Poly::PolyCombine> TableManager::GetPolyCombineByPolyList(int64_t grade,
                                                                            std::span<const uint32_t> selection) {
  // The first covered row wins, not the closest fit. With rows {5} and then {5, 7} of one grade,
  // selecting 5 and 7 gives the row {5}, so longer recipes must stand before the shorter ones they
  // contain.
  return FLM_Poly::RootObject::root().PolyCombine.First(
      [&](const auto& row) { return row.Grade == grade && Covers(selection, row.PolyIndexList); });
}

// Draws nothing at random: it returns the first row of the grade whose list has exactly one entry,
// whatever that entry is.
Checked<const FLM_Poly::PolyCombine> TableManager::GetPolyCombineRandom(int64_t grade) {
  return FLM_Poly::RootObject::root().PolyCombine.First(
      [&](const auto& row) { return row.Grade == grade && row.PolyIndexList.size() == 1; });
}

Checked<const FLM_Poly::CompletionBuff> TableManager::GetPolyCompletionBuff(int64_t key) {
  return FLM_Poly::RootObject::root().CompletionBuff.Find(key);
}

Checked<const FLM_Poly::Completion> TableManager::GetPolyCompletion(int64_t key) {
  return FLM_Poly::RootObject::root().Completion.Find(key);
}

Checked<const FLM_Pet::Pet> TableManager::GetPet(int64_t key) { return FLM_Pet::RootObject::root().Pet.Find(key); }

Checked<const FLM_Pet::PetCombine> TableManager::GetPetCombine(int64_t key) {
  return FLM_Pet::RootObject::root().PetCombine.Find(key);
}

Checked<const FLM_Pet::PetCombine> TableManager::GetPetCombineByPolyList(int64_t grade,
                                                                         std::span<const uint32_t> selection) {
  // Follows the same rules as the form recipes: repeats count, extra pets are ignored and row
  // order settles ties.
  return FLM_Pet::RootObject::root().PetCombine.First(
      [&](const auto& row) { return row.Grade == grade && Covers(selection, row.PetIndexList); });
}

Checked<const FLM_Pet::PetCombine> TableManager::GetPetCombineRandom(int64_t grade) {
  // The size test also passes over rows with an empty list, which Covers would accept for any
  // selection.
  return FLM_Pet::RootObject::root().PetCombine.First(
      [&](const auto& row) { return row.Grade == grade && row.PetIndexList.size() == 1; });
}

}  // namespace farland
