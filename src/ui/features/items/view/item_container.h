#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "ui/features/items/view/item_slot.h"

namespace farland {

// A grid of item slots that mirrors part of the item store. The layout has a ScrollView "Slots", and names the slots'
// template with the attribute `slotLayout`.
class ItemContainer : public Component {
 public:
  static constexpr int kColumns = 4;

  // Into the first free slot. Hidden items, and items for which no slot is free, are left out.
  virtual void AddItem(const ItemInfo& itemInfo);
  // The emptied slot goes to the end, so the filled ones stay in front.
  virtual void RemoveItem(const ItemInfo& itemInfo);
  virtual void UpdateItem(const ItemInfo& itemInfo);
  virtual void ExpansionSlot();
  virtual void RefreshItemContainer(ItemSlot& slot);
  // Appends an empty slot.
  ItemSlot& CreateSlot();

  int64_t GetItemWeight() const;
  Ref<ItemSlot> GetItemSlot(int64_t itemSeq) const;
  Ref<ItemSlot> GetItemSlot(TBL::ItemType itemType) const;
  // Also scrolls to it.
  Ref<ItemSlot> GetItemSlotByIndex(int32_t itemIndex);
  void ClearSelected();

  void ScrollMove(int number);
  // Destroys every slot.
  void InitList();
  void InitSlotGrid();
  SceneObject& ItemSlotParent() const;

  void Configure(LayoutReader& reader) override;

  std::vector<Ref<ItemSlot>> ItemSlots;
  Subject<Ref<BaseItemSlot>> OnClickEvent;
  TBL::ItemUseType SelectTab{};  // None for everything, Equip for equipment, any other for the rest.

 protected:
  void OnCreate() override;

  Control<ScrollView> itemsScrollRect{this, "Slots"};

 private:
  std::string ItemSlotPrefab;
};

// A container that starts without slots; its owner creates them.
class CustomInventory : public ItemContainer {
  void OnCreate() override {}
};

}  // namespace farland
