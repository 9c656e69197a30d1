/*
 * Shows the compact card, either once for given values or, through Follow, again whenever the
 * watched slot's lock or level changes. The item facts come from ItemSheet.
 */
#include "ui/features/items/view/item_simple_tooltip.h"

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/layout.h"
#include "ui/features/items/view/item_slot.h"

namespace farland {

void ItemSimpleTooltip::ShowTooltip(const BaseItemSlot& itemSlot) {
  ShowTooltip(itemSlot.ItemIndex, itemSlot.LV(), itemSlot.ItemSeq, itemSlot.Amount());
  // Must come after the call above, which switches the lock off because bare values carry no lock
  // state.
  ToggleLock->SetOnSilently(itemSlot.Lock());
}

void ItemSimpleTooltip::ShowTooltip(int32_t itemIndex, int32_t itemLv, int64_t itemSeq, int64_t count) {
  const auto item = TableManager::GetItem(itemIndex);
  if (!item) return ShowNoItem();
  ShowFacts(*item, itemLv, count);
  ShowComment(*item, item->ItemUseType != TBL::ItemUseType_Equip);
  ShowTradeLimit(itemSeq, false);
  ToggleLock->SetOnSilently(false);
  SetActive(true);
}

void ItemSimpleTooltip::Follow(Ref<BaseItemSlot> itemSlot) {
  // Drops the previous watch first, so that two slots never drive the card at once.
  _Following.Reset();
  Watch(
      _Following, [itemSlot] { return itemSlot ? std::pair(itemSlot->Lock(), itemSlot->LV()) : std::pair(false, 0); },
      [this, itemSlot](const auto&) {
        // The slot may be gone or emptied by now; the card then keeps its last contents.
        if (itemSlot && itemSlot->ItemIndex >= 1) ShowTooltip(*itemSlot);
      });
}

void ItemSimpleTooltip::Hide() {
  _Following.Reset();
  SetActive(false);
}

FARLAND_COMPONENT(ItemSimpleTooltip);

}  // namespace farland
