/*
 * Collects an item's sources by asking the tables one list after another and appending to a single
 * vector, so the order of the loops is the order of the result. Sources with an index go through a
 * small helper that checks their row, while text sources are pushed directly.
 */
#include "ui/features/items/state/item_sources.h"

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/production_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"

namespace farland {

std::vector<ItemSource> ItemSourcesOf(int32_t itemIndex) {
  std::vector<ItemSource> sources;
  const auto item = TableManager::GetItem(itemIndex);
  if (!item) return sources;
  const auto add = [&](ItemSource::Kind kind, int32_t index, bool known) {
    if (known) sources.push_back({.kind = kind, .index = index});
  };
  using enum ItemSource::Kind;
  for (const int32_t unit : TableManager::GetItemDropUnitList(itemIndex)) {
    add(Monster, unit, static_cast<bool>(TableManager::GetUnit(unit)));
  }
  for (const int32_t box : TableManager::GetItemUseList(itemIndex)) {
    add(Box, box, static_cast<bool>(TableManager::GetItem(box)));
  }
  for (const int32_t merchant : TableManager::GetItemShopList(itemIndex)) {
    add(Shop, merchant, static_cast<bool>(TableManager::GetUnitShopSetting(merchant)));
  }
  for (const int32_t recipe : TableManager::GetItemCraftList(itemIndex)) {
    // A recipe adds one entry for each of its possible results; two recipes with the same result
    // list it twice.
    for (const uint32_t result : TableManager::GetNormalRandomProductionRewardAll(recipe)) {
      const auto made = static_cast<int32_t>(result);
      add(Craft, made, static_cast<bool>(TableManager::GetItem(made)));
    }
  }
  for (const std::string& key : item->DropInfoEtc) {
    // A "0" ends the list: "a", "0", "b" gives only "a".
    if (key == "0") break;
    sources.push_back({.kind = Etc, .text = key});
  }
  if (TableManager::GetNormalProduction(itemIndex)) sources.push_back({.kind = Etc, .text = "DropInfo_Production"});
  return sources;
}

}  // namespace farland
