#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "support/date_time.h"
#include "support/shared_record.h"

namespace farland {

// One stack of items, or the whole of one currency.
struct ItemInfo {
  int64_t ItemSeq = 0;
  int32_t ItemIndex = 0;
  int64_t ItemAmount = 0;
  int64_t ChangeItemAmount = 0;  // The last change; the whole amount after creation or a refresh.
  int32_t ItemLevel = 0;
  int32_t ItemLock = 0;
  TBL::EquipType ItemEquipType{};
  TBL::ItemType ItemType{};  // Taken from the table when the item enters a store.
  DateTime ItemTradeLimitTime;

  bool IsEquipped() const { return ItemEquipType != TBL::EquipType{}; }
};

// The bag's record of an item as the wire sends it (a ServerItemInfo, a DBLoadItemInfo): the wire's count is the
// amount and its equip type the slot; the type and the trade limit are the client's to derive.
template <class Wire>
ItemInfo ItemInfoOf(const Wire& item) {
  return {.ItemSeq = item.ItemSeq(),
          .ItemIndex = item.ItemIndex(),
          .ItemAmount = item.ItemCount(),
          .ItemLevel = item.ItemLevel(),
          .ItemLock = item.ItemLock(),
          .ItemEquipType = static_cast<TBL::EquipType>(item.EquipType())};
}

// One line of a reward.
struct ReceiveItemInfo {
  int64_t ItemSeq = 0;
  int32_t ItemIndex = 0;
  int32_t ItemLevel = 0;
  int64_t ItemCount = 0;

  bool operator==(const ReceiveItemInfo&) const = default;
};

// What a death took and the player may buy back: experience when LossExp is above 0, else an item.
struct LossInfo {
  int32_t LossSeq = 0;
  int64_t RemainSec = 0;
  int64_t LossExp = 0;
  int32_t RestoreCost = 0;
  ItemInfo LossItemInfo;
  DateTime EndDate;  // UTC.
};

}  // namespace farland
