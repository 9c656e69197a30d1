/*
 * Answers questions about items from the data tables, either with a keyed Find or by scanning rows
 * in table order. A single row comes back as a Checked, which tests false when nothing matched, so
 * it has to be tested before it is read, as GetItemType does. The list lookups at the end run
 * backwards, from an item to the units that drop it, the items that yield it, the shops that sell
 * it and the recipes that need it. GachaYields serves the first two of these and IngredientIs the
 * last. No result is cached, so every call searches the tables again.
 */
#include "data/tables/groups/collection_table.h"
#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/item_add_option_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/production_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "support/strings.h"

namespace farland {

using namespace TBL;

namespace {

// Group 0 counts as having no group, so it yields nothing and skips the scan.
bool GachaYields(uint32_t group, int64_t itemIndex) {
  return group != 0 && FLM_Gacha::RootObject::root().Gacha.First(
                           [&](const auto& row) { return row.Index == group && row.ItemIndex == itemIndex; });
}

// The item index is the part of the slot's first string before the colon, so "1001:5" is read as
// 1001. Without a colon, find returns npos and substr keeps the whole string. An empty slot
// matches no item.
bool IngredientIs(const std::vector<std::string>& slot, int64_t itemIndex) {
  return !slot.empty() && ParseNumber<uint32_t>(std::string_view(slot[0]).substr(0, slot[0].find(':'))) == itemIndex;
}

}  // namespace

Checked<const FLM_Item::Item> TableManager::GetItem(int64_t key) { return FLM_Item::RootObject::root().Item.Find(key); }

// ItemType_Max is the answer for a key with no row, so callers must not take it for a real type.
ItemType TableManager::GetItemType(int64_t key) {
  const auto item = GetItem(key);
  return item ? item->ItemType : ItemType_Max;
}

Checked<const FLM_Item::Item> TableManager::GetItemByItemType(ItemType type) {
  return FLM_Item::RootObject::root().Item.First([&](const auto& row) { return row.ItemType == type; });
}

Checked<const FLM_Item::ItemData> TableManager::GetItemData(int64_t key) {
  return FLM_Item::RootObject::root().ItemData.Find(key);
}

Checked<const FLM_Item::ItemEquip> TableManager::GetItemEquip(ItemType key) {
  return FLM_Item::RootObject::root().ItemEquip.Find(key);
}

Checked<const FLM_Item::DefaultUnitItem> TableManager::GetDefaultUnitItem(int64_t classIndex) {
  return FLM_Item::RootObject::root().DefaultUnitItem.Find(classIndex);
}

Checked<const FLM_ItemAddOption::ItemAddOptionSlot> TableManager::GetItemAddOptionSlot(int64_t key) {
  return FLM_ItemAddOption::RootObject::root().ItemAddOptionSlot.Find(key);
}

Checked<const FLM_Collection::CollectionItem> TableManager::GetCollectionItem(int64_t collectionIndex) {
  return FLM_Collection::RootObject::root().CollectionItem.Find(collectionIndex);
}

Checked<const FLM_System::ItemNotice> TableManager::GetBuffItemNotice(int64_t itemIndex) {
  return FLM_System::RootObject::root().ItemNotice.Find(itemIndex);
}

// Index is shared by the rows of one group rather than unique to a row, hence Where and not Find.
Rows<FLM_Gacha::Gacha> TableManager::GetGachaList(int64_t group) {
  return FLM_Gacha::RootObject::root().Gacha.Where([&](const auto& row) { return row.Index == group; });
}

Checked<const FLM_Production::NormalProduction> TableManager::GetNormalProduction(int64_t key) {
  return FLM_Production::RootObject::root().NormalProduction.Find(key);
}

// Table order and repeats are kept: a reward listed twice in the group appears twice. An unknown
// group gives an empty vector.
std::vector<uint32_t> TableManager::GetNormalRandomProductionRewardAll(int64_t group) {
  std::vector<uint32_t> indexes;
  for (const auto& row : FLM_Production::RootObject::root().RandomProductionReward) {
    if (row.GroupIndex == group) indexes.push_back(row.RewardItemIndex);
  }
  return indexes;
}

// A group whose rows all lack IsMainViewItem gives an empty result, even though
// GetNormalRandomProductionRewardAll would list its rewards.
Checked<const FLM_Production::RandomProductionReward> TableManager::GetNormalRandomProductionReward(int64_t group) {
  return FLM_Production::RootObject::root().RandomProductionReward.First(
      [&](const auto& row) { return row.IsMainViewItem && row.GroupIndex == group; });
}

uint32_t TableManager::GetNormalRandomProductionTopIndex(int64_t group) {
  const auto reward = GetNormalRandomProductionReward(group);
  return reward ? reward->RewardItemIndex : 0;
}

std::vector<int32_t> TableManager::GetItemDropUnitList(int64_t itemIndex) {
  std::vector<int32_t> units;
  for (const auto& unit : FLM_Unit::RootObject::root().UnitData) {
    if (!unit.IsViewDropInfo) continue;
    // The two groups are tested separately, so a unit that yields the item from both is pushed
    // twice in a row.
    for (const uint32_t group : {unit.DropGroup, unit.BoosterDropGroup}) {
      if (GachaYields(group, itemIndex)) units.push_back(unit.Index);
    }
  }
  return units;
}

std::vector<int32_t> TableManager::GetItemUseList(int64_t itemIndex) {
  std::vector<int32_t> indexes;
  for (const auto& row : FLM_Item::RootObject::root().Item) {
    // The flag is tested first, which spares hidden rows the scan of the gacha table.
    if (row.IsViewDropInfo && GachaYields(row.GachaIndex, itemIndex)) indexes.push_back(row.Index);
  }
  return indexes;
}

std::vector<int32_t> TableManager::GetItemShopList(int64_t itemIndex) {
  std::vector<int32_t> npcs;
  for (const auto& npc : FLM_System::RootObject::root().ShopSetting) {
    // NPCs and goods are joined by shop type. First stops at the first matching row, so an NPC is
    // added once per ShopSetting row, however many rows of its shop sell the item.
    const auto sells = [&](const auto& row) { return row.ShopType == npc.BaseShopType && row.BuyItemId == itemIndex; };
    if (npc.BaseShopType != ShopType_Test && FLM_Shop::RootObject::root().Shop.First(sells))
      npcs.push_back(npc.UnitIndex);
  }
  return npcs;
}

std::vector<int32_t> TableManager::GetItemCraftList(int64_t itemIndex) {
  std::vector<int32_t> recipes;
  for (const auto& row : FLM_Production::RootObject::root().NormalProduction) {
    // Pointers let one loop cover the eight slots without copying their vectors. A recipe is added
    // for each matching slot, so one that needs the item in slots 1 and 3 is listed twice.
    for (const auto* slot : {&row.NeedItemInfo1, &row.NeedItemInfo2, &row.NeedItemInfo3, &row.NeedItemInfo4,
                             &row.NeedItemInfo5, &row.NeedItemInfo6, &row.NeedItemInfo7, &row.NeedItemInfo8}) {
      if (IngredientIs(*slot, itemIndex)) recipes.push_back(row.Index);
    }
  }
  return recipes;
}

}  // namespace farland
