/*
 * Keeps a scrolling grid of item slots in step with the items its owner adds, updates and removes.
 * Slots have to be created before items arrive, since adding fills a slot that exists and makes
 * none. A slot is free while its ItemSeq is not positive. Clicks on the slots are passed on
 * through the grid's own OnClickEvent, so an owner subscribes once.
 */
#include "ui/features/items/view/item_container.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

template <class Test>
Ref<ItemSlot> FirstThat(const std::vector<Ref<ItemSlot>>& slots, Test test) {
  const auto found = std::ranges::find_if(slots, [&](const Ref<ItemSlot>& slot) { return test(*slot); });
  return found == slots.end() ? nullptr : *found;
}

}  // namespace

void ItemContainer::Configure(LayoutReader& reader) { reader.Read("slotLayout", ItemSlotPrefab); }

ItemSlot& ItemContainer::CreateSlot() {
  auto& slot = Instantiate<ItemSlot>(ItemSlotPrefab, &ItemSlotParent());
  // The name is taken before the slot joins the list, so numbers start at zero: the first slot is
  // ItemSlot_00, the twelfth ItemSlot_11.
  slot.Object().SetName(fmt::format("ItemSlot_{:02}", ItemSlots.size()));
  slot.OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& clicked) { OnClickEvent.Emit(clicked); });
  ItemSlots.emplace_back(slot);
  return slot;
}

void ItemContainer::CreateSlots(int count) {
  for (int i = 0; i < count; ++i) CreateSlot();
}

SceneObject& ItemContainer::ItemSlotParent() const { return itemsScrollRect->Content(); }

void ItemContainer::AddItem(const ItemInfo& itemInfo) {
  const auto row = TableManager::GetItem(itemInfo.ItemIndex);
  if (!row || !row->IsViewInventory) return;
  if (const auto free = FirstThat(ItemSlots, [](const ItemSlot& slot) { return slot.ItemSeq <= 0; })) {
    free->AddItemInfo(itemInfo);
  }
}

void ItemContainer::RemoveItem(const ItemInfo& itemInfo) {
  const Ref<ItemSlot> slot = GetItemSlot(itemInfo.ItemSeq);
  if (!slot) return;
  slot->RemoveItemInfo();
  // With slots A, B, C and B emptied, the list becomes A, C, B; the next item then goes into B,
  // the first free one.
  std::erase(ItemSlots, slot);
  ItemSlots.push_back(slot);
}

void ItemContainer::UpdateItem(const ItemInfo& itemInfo) {
  if (const auto slot = GetItemSlot(itemInfo.ItemSeq)) slot->UpdateItemInfo(itemInfo);
}

Ref<ItemSlot> ItemContainer::GetItemSlot(int64_t itemSeq) const {
  // Requiring a positive number keeps a search for 0 from returning a free slot.
  return FirstThat(ItemSlots, [&](const ItemSlot& slot) { return slot.ItemSeq > 0 && slot.ItemSeq == itemSeq; });
}

Ref<ItemSlot> ItemContainer::GetItemSlot(TBL::ItemType itemType) const {
  return FirstThat(ItemSlots, [&](const ItemSlot& slot) { return slot.ItemSeq > 0 && slot.ItemType == itemType; });
}

Ref<ItemSlot> ItemContainer::GetItemSlotByIndex(int32_t itemIndex) {
  const auto slot = FirstThat(ItemSlots, [&](const ItemSlot& each) { return each.ItemIndex == itemIndex; });
  if (slot) ScrollMove(static_cast<int>(std::ranges::find(ItemSlots, slot) - ItemSlots.begin()));
  return slot;
}

void ItemContainer::ClearSelected() {
  for (const auto& slot : ItemSlots) slot->SetSelected(false);
}

void ItemContainer::ScrollMove(int number) {
  constexpr int kRowsInView = 4;
  // Place 15 is in row 3, counted from 0, and goes to the top; place 16 is in row 4 and is
  // scrolled to. A place past the last child also goes to the top, so Child gets a valid number.
  if (number / kColumns < kRowsInView || number >= ItemSlotParent().ChildCount()) return InitSlotGrid();
  itemsScrollRect->ScrollTo(ItemSlotParent().Child(number));
}

void ItemContainer::InitList() {
  ItemSlotParent().DestroyChildren();
  ItemSlots.clear();
}

void ItemContainer::InitSlotGrid() { itemsScrollRect->ScrollToStart(); }

void ItemContainer::RefreshItemContainer(ItemSlot& slot, TBL::ItemUseType tab) {
  const bool equipment = slot.ItemUseType == TBL::ItemUseType_Equip;
  // Without this return the line below would hide equipment under the Equip tab, where its
  // expression is false.
  if (tab == TBL::ItemUseType_Equip && equipment) return;
  slot.ShowSlot(tab == TBL::ItemUseType_None || (tab != TBL::ItemUseType_Equip && !equipment));
}

void ItemContainer::SetScrollable(bool scrollable) { itemsScrollRect->SetEnabled(scrollable); }

FARLAND_COMPONENT(ItemContainer);
FARLAND_COMPONENT(CustomInventory);

}  // namespace farland
