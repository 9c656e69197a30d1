/*
 * Adds warehouse items by sequence number, so a repeated sequence changes an amount instead of
 * making a second entry.
 */
#include "data/state/storage_manager.h"

#include "engine/scene/layout.h"

namespace farland {

int64_t StorageManager::Create(int64_t itemSeq, int32_t itemIndex, int64_t itemAmount, int32_t itemLevel,
                               int32_t itemLock, DateTime tradeLimitTime) {
  // For a known sequence the index, level, lock and trade limit passed in are ignored.
  if (_Items.Contains(itemSeq)) return ChangeAmount(itemSeq, itemAmount);

  Add(Share(ItemInfo{.ItemSeq = itemSeq,
                     .ItemIndex = itemIndex,
                     .ItemAmount = itemAmount,
                     .ItemLevel = itemLevel,
                     .ItemLock = itemLock,
                     .ItemTradeLimitTime = tradeLimitTime}));
  // A new item counts as gained in full.
  return itemAmount;
}

FARLAND_COMPONENT(StorageManager);

}  // namespace farland
