/*
 * Adds to, takes from and searches a list of item stacks. The checks throw before anything is
 * written, so a refused call leaves the list as it was. Take is where stacks shrink and disappear;
 * Pay finds a stack and leaves the rest to it.
 */
#include "sandbox/game/inventory.h"

#include <algorithm>

#include "data/tables/groups/item_table.h"
#include "sandbox/game/refusal.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

ServerItemInfoT Describe(const Item& item) {
  return {.ItemSeq = item.ItemSeq,
          .ItemIndex = item.ItemIndex,
          .ItemLevel = item.ItemLevel,
          .ItemCount = item.ItemCount,
          .EquipType = item.EquipType,
          .ItemLock = item.ItemLock,
          .ItemAddOptionList = item.ItemAddOptionList};
}

ServerItemInfoT Inventory::Add(World& world, int32_t itemIndex, int64_t count, int32_t level) {
  const auto row = world.Table<TBL::FLM_Item::RootObject>().Item.Find(itemIndex);
  Require(row && count > 0, ErrorCode::eFailure_Item_NotExist);
  int32_t nextSlot = 0;
  for (Item& item : items) {
    // Equipment fails this test even for an equal index and level, so each call gives it a record
    // of its own.
    if (row->ItemUseType != TBL::ItemUseType_Equip && item.ItemIndex == itemIndex && item.ItemLevel == level) {
      item.ItemCount += count;
      return Describe(item);
    }
    // Ends one past the highest slot in use: slots 0, 1 and 4 give 5, and an empty list gives 0.
    // Gaps are not refilled.
    nextSlot = std::max(nextSlot, item.ItemSlot + 1);
  }
  items.push_back({.ItemSeq = world.NextSeq(),
                   .ItemIndex = itemIndex,
                   .ItemLevel = level,
                   .ItemCount = count,
                   .ItemSlot = nextSlot});
  return Describe(items.back());
}

UpdateItemInfoT Inventory::Take(int64_t itemSeq, int64_t count) {
  Item& item = At(itemSeq);
  Require(count >= 0 && count <= item.ItemCount, ErrorCode::eFailure_Item_NotEnough);
  item.ItemCount -= count;
  // Filled in before the erase below, which may destroy or shift `item`. Taking 3 from a stack of
  // 10 gives ItemAddCount -3 and ItemTotCount 7.
  const UpdateItemInfoT update{
      .ItemSeq = itemSeq, .ItemIndex = item.ItemIndex, .ItemAddCount = -count, .ItemTotCount = item.ItemCount};
  std::erase_if(items, [](const Item& each) { return each.ItemCount == 0; });
  return update;
}

UpdateItemInfoT Inventory::Pay(int32_t itemIndex, int64_t count) {
  const Item* item = FindByIndex(itemIndex);
  // A price of 0 passes even without the item, and the record then has just its index set.
  Require(item || count == 0, ErrorCode::eFailure_Item_NotEnough);
  return item ? Take(item->ItemSeq, count) : UpdateItemInfoT{.ItemIndex = itemIndex};
}

Item& Inventory::At(int64_t itemSeq) {
  const auto item = std::ranges::find(items, itemSeq, &Item::ItemSeq);
  Require(item != items.end(), ErrorCode::eFailure_Item_NotExist);
  return *item;
}

Item* Inventory::FindByIndex(int32_t itemIndex) {
  const auto item = std::ranges::find(items, itemIndex, &Item::ItemIndex);
  return item == items.end() ? nullptr : &*item;
}

int64_t Inventory::CountOf(int32_t itemIndex) const {
  int64_t count = 0;
  for (const Item& item : items) count += item.ItemIndex == itemIndex ? item.ItemCount : 0;
  return count;
}

}  // namespace farland::sandbox
