/*
 * Answers lookups about enchanting, shops, trade tabs, auto-set items, slot expansion and ceilings
 * from the currently loaded tables. Most functions only read: they find a row by key, or scan for
 * the first or all rows that meet their conditions. SortShopBySlotOrder is the exception, as it
 * reorders a list that later scans and positions depend on. A missing row comes back as an empty
 * pointer, except where a function turns it into a plain number or bool.
 */
#include <algorithm>

#include "data/tables/groups/ceiling_table.h"
#include "data/tables/groups/enchant_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/trade_shop_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"

namespace farland {

using namespace TBL;

Checked<const FLM_Enchant::Enchant> TableManager::GetEnchant(int64_t key) {
  return FLM_Enchant::RootObject::root().Enchant.Find(key);
}

Checked<const FLM_Enchant::Destruction> TableManager::GetDestruction(ItemType type, int64_t grade, int64_t level) {
  return FLM_Enchant::RootObject::root().Destruction.First(
      [&](const auto& row) { return row.ItemType == type && row.ItemGrade == grade && row.EnchantLevel == level; });
}

// Ignores the item type, unlike GetDestruction, so the first row of that grade and level sets the
// cost for all types. The result 0 can mean a cost of 0 or that there is no such row.
uint32_t TableManager::GetEnchantDestoyZen(int64_t grade, int64_t level) {
  const auto found = FLM_Enchant::RootObject::root().Destruction.First(
      [&](const auto& row) { return row.ItemGrade == grade && row.EnchantLevel == level; });
  return found ? found->ItemCost : 0;
}

// Several rows can share a scroll and level and differ in EnchanItemType. This gives the first of
// them, GetEnchantPercentTarget the one for a given item type, and GetEnchantPercentAll the whole
// set.
Checked<const FLM_Enchant::EnchantPercent> TableManager::GetEnchantPercent(int64_t scrollIndex, int64_t level) {
  return FLM_Enchant::RootObject::root().EnchantPercent.First(
      [&](const auto& row) { return row.EnchantScrollIndex == scrollIndex && row.EnchantLevel == level; });
}

Checked<const FLM_Enchant::EnchantPercent> TableManager::GetEnchantPercentTarget(int64_t scrollIndex, int64_t level,
                                                                                 ItemType target) {
  return FLM_Enchant::RootObject::root().EnchantPercent.First([&](const auto& row) {
    return row.EnchantScrollIndex == scrollIndex && row.EnchantLevel == level && row.EnchanItemType == target;
  });
}

Rows<FLM_Enchant::EnchantPercent> TableManager::GetEnchantPercentAll(int64_t scrollIndex, int64_t level) {
  return FLM_Enchant::RootObject::root().EnchantPercent.Where(
      [&](const auto& row) { return row.EnchantScrollIndex == scrollIndex && row.EnchantLevel == level; });
}

// An item is at its maximum when its level reaches MaxEnchant or when the Enchant table has no row
// for the next level. With MainEnchantIndex 1000 and level 4, the row looked for is 1005. An
// unknown item gives false, so false does not prove that the item can be enchanted further.
bool TableManager::IsEnchantMax(int64_t itemIndex, int64_t itemLevel) {
  const auto item = GetItem(itemIndex);
  return item && (item->MaxEnchant <= itemLevel || !GetEnchant(item->MainEnchantIndex + itemLevel + 1));
}

Checked<const FLM_Shop::Shop> TableManager::GetShop(int64_t key) { return FLM_Shop::RootObject::root().Shop.Find(key); }

// The sort is stable, so shops with equal SlotOrder keep their order among themselves. Only the
// owning pointers move, not the rows, so pointers to rows and the key index stay valid.
void TableManager::SortShopBySlotOrder() {
  TableSet::Current().Edit<FLM_Shop::RootObject>().Shop.SortBy(&FLM_Shop::Shop::SlotOrder);
}

Checked<const FLM_System::ShopSetting> TableManager::GetUnitShopSetting(int64_t unitIndex) {
  return FLM_System::RootObject::root().ShopSetting.Find(unitIndex);
}

Checked<const FLM_TradeShop::ShopViewItemType> TableManager::GetTradeShopBySubType(TradeTabTypeSub type) {
  return FLM_TradeShop::RootObject::root().ShopViewItemType.First([&](const auto& row) { return row.SubTab == type; });
}

// A row's ViewItemType is a list, and the row matches if the type occurs anywhere in it. If
// several tabs show the type, the first in the table wins.
Checked<const FLM_TradeShop::ShopViewItemType> TableManager::GetTradeShopByItemType(ItemType type) {
  return FLM_TradeShop::RootObject::root().ShopViewItemType.First(
      [&](const auto& row) { return std::ranges::count(row.ViewItemType, type) > 0; });
}

Rows<FLM_System::AutoSet> TableManager::GetSystemAutoSetList(AutoSetType type) {
  return FLM_System::RootObject::root().AutoSet.Where([&](const auto& row) { return row.AutoSetType == type; });
}

// The same rows as GetSystemAutoSetList, reduced to their item indexes. Repeated indexes are kept.
std::vector<int32_t> TableManager::GetSystemAutoSetIndexList(AutoSetType type) {
  std::vector<int32_t> indexes;
  for (const auto& row : FLM_System::RootObject::root().AutoSet) {
    if (row.AutoSetType == type) indexes.push_back(row.ItemIndex);
  }
  return indexes;
}

Checked<const FLM_System::AutoSet> TableManager::GetSystemAutoSet(int64_t key) {
  return FLM_System::RootObject::root().AutoSet.Find(key);
}

// The count must match a row exactly; one beyond the table's last step gives an empty result, not
// the last cost.
Checked<const FLM_System::ExpansionCost> TableManager::GetSlotExpansionCost(int64_t group, int64_t expansionCount) {
  return FLM_System::RootObject::root().ExpansionCost.First(
      [&](const auto& row) { return row.GroupIndex == group && row.ExpansionCnt == expansionCount; });
}

// The table itself marks the ceiling in use. With several rows switched on the first one counts,
// and with none the result is empty.
Checked<const FLM_Ceiling::PolyCeiling> TableManager::GetUseCeilingPoly() {
  return FLM_Ceiling::RootObject::root().PolyCeiling.First([](const auto& row) { return row.UseSwitch; });
}

Checked<const FLM_Ceiling::PetCeiling> TableManager::GetUseCeilingPet() {
  return FLM_Ceiling::RootObject::root().PetCeiling.First([](const auto& row) { return row.UseSwitch; });
}

}  // namespace farland
