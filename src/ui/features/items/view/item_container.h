#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "ui/features/items/view/item_slot.h"

namespace farland {

// A grid of item slots that its owner fills: the bag's, and the enchanting window's two lists. The layout has a
// ScrollView "Slots", and names the slots' template with the attribute `slotLayout`.
//   <Panel name="Grid" component="ItemContainer" slotLayout="ui/items/inventory_slot"><ScrollView name="Slots"/>...
class ItemContainer : public Component {
 public:
  static constexpr int kColumns = 4;

  // Into the first free slot. Hidden items, and items for which no slot is free, are left out.
  void AddItem(const ItemInfo& itemInfo);
  // The emptied slot goes to the end, so the filled ones stay in front.
  void RemoveItem(const ItemInfo& itemInfo);
  void UpdateItem(const ItemInfo& itemInfo);
  // Appends an empty slot, named after its place.
  ItemSlot& CreateSlot();
  void CreateSlots(int count);

  Ref<ItemSlot> GetItemSlot(int64_t itemSeq) const;
  Ref<ItemSlot> GetItemSlot(TBL::ItemType itemType) const;
  // Also scrolls to it.
  Ref<ItemSlot> GetItemSlotByIndex(int32_t itemIndex);
  void ClearSelected();

  void ScrollMove(int number);
  // Back to the grid's top.
  void InitSlotGrid();
  // A grid's own rule for a tab, which the bag does not use (it groups by its own): None shows the slot, Equip hides
  // what is not equipment and leaves equipment as it is, any other tab shows what is not equipment and hides the rest.
  static void RefreshItemContainer(ItemSlot& slot, TBL::ItemUseType tab);
  void SetScrollable(bool scrollable);
  // Destroys every slot.
  void InitList();
  SceneObject& ItemSlotParent() const;

  void Configure(LayoutReader& reader) override;

  std::vector<Ref<ItemSlot>> ItemSlots;
  Subject<Ref<BaseItemSlot>> OnClickEvent;

 private:
  Control<ScrollView> itemsScrollRect{this, "Slots"};
  std::string ItemSlotPrefab;
};

// The enchanting window's lists: a grid whose window makes its slots as it fills them.
class CustomInventory : public ItemContainer {};

}  // namespace farland
