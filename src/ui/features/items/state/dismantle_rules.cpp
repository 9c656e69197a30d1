/*
 * Tests whether an item may be dismantled: Offered goes by its row and state, TakenByAll by its
 * grade and the settings looked up through the given function.
 */
#include "ui/features/items/state/dismantle_rules.h"

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"

namespace farland::dismantle {

bool Offered(const ItemInfo& item) {
  const auto row = item.ItemSeq > 0 ? TableManager::GetItem(item.ItemIndex) : nullptr;
  return row && row->IsViewInventory && row->DismantleIndex != 0 && row->ItemUseType == TBL::ItemUseType_Equip &&
         item.ItemEquipType == TBL::EquipType_Slots_None && item.ItemLock < 1;
}

bool TakenByAll(const ItemInfo& item, const SettingOf& setting) {
  if (item.ItemSeq <= 0 || item.ItemAmount <= 0 || item.ItemLock >= 1) return false;
  const auto row = TableManager::GetItem(item.ItemIndex);
  if (!row || row->Grade < 1 || row->Grade > 3) return false;
  const std::optional<bool> on = setting(SettingKey(row->IsTradeShop, static_cast<int>(row->Grade)));
  // A setting never stored counts as on for grade 1 and off for grades 2 and 3.
  return row->Grade == 1 ? on.value_or(true) : on.value_or(false);
}

}  // namespace farland::dismantle
