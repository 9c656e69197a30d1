#pragma once

#include "ui/features/items/view/item_sheet.h"

namespace farland {

class BaseItemSlot;

// The compact card beside a selected slot.
class ItemSimpleTooltip : public ItemSheet {
 public:
  // These show the card, unless the item has no row.
  void ShowTooltip(const BaseItemSlot& itemSlot);
  void ShowTooltip(int32_t itemIndex, int32_t itemLv, int64_t itemSeq, int64_t count = 1);

  // Shows the slot's item and keeps up with its lock and level, until Hide or the next Follow.
  void Follow(Ref<BaseItemSlot> itemSlot);
  void Hide();

 private:
  Scope _Following;
};

}  // namespace farland
