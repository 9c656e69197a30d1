/*
 * Packs the children of a buff into one 32-bit integer and unpacks it into table indexes again.
 * Both directions use the order number from the ability table as the bit position, so they agree
 * only while the tables on both ends number the children alike.
 */
#include "rules/child_buff_converter.h"

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/table_manager.h"

namespace farland {

ChildBuffData::ChildBuffData(const TBL::FLM_ApplyAbility::Ability& row)
    : abilityData(&row), childOrderNumber(TableManager::GetChildAbilityOrderNumber(row.RootAbilityIndex, row.Index)) {}

int32_t FLM_ChildBuffConverter::ConvertToInt(std::span<const ChildBuffData> buffList) {
  uint32_t mask = 1;
  // Orders 1 and 3 give 1 | 2 | 8 = 11.
  for (const ChildBuffData& child : buffList) mask |= 1u << (child.childOrderNumber & 31);
  return static_cast<int32_t>(mask);
}

std::vector<int32_t> FLM_ChildBuffConverter::ConvertToList(uint32_t rootAbilityIndex, int32_t childBuffInfo) {
  std::vector<int32_t> children;
  for (uint8_t order = 1; order < 32; ++order) {
    // The shift binds tighter than the mask.
    if ((childBuffInfo >> order & 1) == 0) continue;
    children.push_back(
        static_cast<int32_t>(TableManager::GetApplyAbilityIndexByChildOrderNumber(rootAbilityIndex, order)));
  }
  return children;
}

}  // namespace farland
