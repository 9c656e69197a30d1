#pragma once

#include "foundation/singleton.h"
#include "ui/features/items/view/item_slot.h"

namespace farland {

// The selection in the bag and in the equipment panel, for as long as the character is in the world. A tap selects
// a slot, and a second tap uses its item; in the bag, a slot made ready to move goes to the next slot touched.
class ItemTouches : public SingletonClassWithoutDontDestroy<ItemTouches> {
 public:
  // At the world scene's start: the bag and the equipment panel join the item store and report their touches here.
  void ConnectItemWindows();

  void InventoryClick(Ref<BaseItemSlot> itemSlot);
  void InventoryLongTouch(Ref<BaseItemSlot> itemSlot);
  // A bag item let go over `target`: on a place of the equipment panel it is worn as its second tap would wear it,
  // or, when it cannot be worn there, the player is told so.
  void InventoryDrop(Ref<ItemSlot> itemSlot, const SceneObject& target);
  void ClearInventorySelect();
  Ref<ItemSlot> SelecInventorySlot() const { return _selectInventorySlot; }
  // The bag slot selected, while it holds an item; none outside the world.
  static Ref<ItemSlot> SelectedBagItem();
  void SetSelecInventorySlot(Ref<ItemSlot> slot);
  void EquipmentPanelClick(Ref<BaseItemSlot> itemSlot);
  void EquipmentLongTouch(Ref<BaseItemSlot> itemSlot);
  void ClearEquipmentSelect();
  Ref<BaseItemSlot> SelectEquipmentSlot() const { return _selectEquipmentSlot; }
  void SetSelectEquipmentSlot(Ref<BaseItemSlot> slot);
  bool IsLongTouchLock = false;  // Set while the tutorial leads through the bag.

 private:
  void OnCreate() override;
  bool FinishItemMove(const ItemSlot& destination);
  void SelectInBag(ItemSlot& slot);

  Ref<ItemSlot> _selectInventorySlot;
  Ref<BaseItemSlot> _selectEquipmentSlot;
};

}  // namespace farland
