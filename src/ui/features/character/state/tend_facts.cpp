/*
 * Answers questions about the tend tree by matching the learned nodes in UserInfo with the rows of
 * the tend table. Nothing is cached or changed here, so each answer reflects the learned list at
 * the time of the call.
 */
#include "ui/features/character/state/tend_facts.h"

#include <algorithm>

#include "data/state/user_info.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/table_manager.h"

namespace farland::tend {

bool IsAwakenGroup(int32_t groupType) {
  return groupType >= static_cast<int32_t>(TBL::TendGroupType_Awaken1) &&
         groupType <= static_cast<int32_t>(TBL::TendGroupType_Awaken8);
}

bool IsNodeActive(const TBL::FLM_TendAbility::TendAbility& row, int32_t tend) {
  if (IsAwakenGroup(row.TendGroupType)) return true;
  // A tend of exactly 0 falls on the kindness side; -1 is already wicked.
  return tend < 0 ? row.TendType == TBL::TendType_Wicked : row.TendType == TBL::TendType_Kindness;
}

uint32_t MaxLevel(const TBL::FLM_TendAbility::TendAbility& row) {
  // The last step of a group is the row with no next index, so its level is the highest. A group
  // without such a row gives 0.
  const auto last = TBL::FLM_TendAbility::RootObject::root().TendAbility.First(
      [&](const TBL::FLM_TendAbility::TendAbility& each) { return each.Group == row.Group && each.NextIndex == 0; });
  return last ? last->AbilityLevel : 0;
}

int32_t LearnedLevel(uint32_t group) {
  for (const TendTreeInfo& learned : UserInfo::Instance()->TendTreeList) {
    if (learned.tendAbilityGroup >= 0 && static_cast<uint32_t>(learned.tendAbilityGroup) == group) {
      return learned.tendAbilityLevel;
    }
  }
  return 0;
}

bool AllNormalLearned() {
  int kind = 0, wicked = 0;
  for (const TendTreeInfo& learned : UserInfo::Instance()->TendTreeList) {
    const auto row = TableManager::GetTendAbilityByIndex(learned.tendAbilityIndex);
    if (!row || IsAwakenGroup(row->TendGroupType)) continue;
    // One learned node that still has a next step settles the answer.
    if (row->NextIndex != 0) return false;
    kind += row->TendType == TBL::TendType_Kindness;
    wicked += row->TendType == TBL::TendType_Wicked;
  }
  // Groups not yet learned have no entry, so only the counts reveal them: eight kind and seven
  // wicked nodes, all at their last step, still give false.
  return kind == 8 && wicked == 8;
}

bool AnyAwakenLearned() {
  return std::ranges::any_of(UserInfo::Instance()->TendTreeList, [](const TendTreeInfo& learned) {
    const auto row = TableManager::GetTendAbilityByIndex(learned.tendAbilityIndex);
    return row && row->TendGroupType != TBL::TendGroupType_Normal && row->AbilityLevel > 0;
  });
}

}  // namespace farland::tend
