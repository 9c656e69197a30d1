#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "foundation/singleton.h"
#include "ui/features/items/view/item_container.h"

namespace farland {

struct SelectResource;

// The bag window. It follows the item store slot by slot, also while closed; CharacterInfo holds the selection.
class Inventory : public SingletonClassWithoutDontDestroy<Inventory> {
 public:
  Inventory();

  // Toggles it: the bag's button, and the windows that show it.
  void OpenInventory();
  // Every way out (the close button, the back key, the bag's button again, a window or a step that puts the bag away):
  // nothing while a tutorial step holds it; else who waits for the bag to close hears it, also when the bag is shut
  // already, and it closes.
  void CloseInventory();
  bool IsOpenInventory() const { return _RootObject->ActiveInHierarchy(); }
  // While held, CloseInventory does nothing (the tutorial's hold).
  void HoldOpen(bool hold) { _HeldOpen = hold; }
  bool IsHeldOpen() const { return _HeldOpen; }
  // Each listener runs once, at the next CloseInventory that is not held.
  Subject<int> ActionCloseInventory;

  // The link with the store. Between InitInventory(false) and (true) nothing counts as new.
  void InitSubscribe();
  void InitInventory(bool init);
  bool IsInit() const { return _Init; }
  void AddItem(const ItemInfo& itemInfo);
  void RemoveItem(const ItemInfo& itemInfo);
  void UpdateItem(const ItemInfo& itemInfo);
  void ExpansionSlot();
  void ClearNew();
  // The slots, one for each place of the bag, in the player's order.
  ItemContainer& Grid() const { return *_Grid; }

  // Tabs and order.
  bool IsValidSelectedTab(const ItemSlot& slot) const;
  void CheckInventoryGroup(TBL::ItemUseType tab);
  void SelectAllToggle();
  void InventorySwap(int64_t itemSeq, int64_t swapSeq);
  void InventorySort();
  // Makes the list's order that of the display.
  void InventorySortOrder();
  void OpenOrderItem();
  void OnInventoryScroll(bool value) { _Grid->SetScrollable(value); }
  void InitInventoryScroll() { _Grid->InitSlotGrid(); }

  // The buttons that follow the selection.
  void InitBtn();
  void SelectInventorySlot(Ref<ItemSlot> slot);
  void MoveItemMode(bool value);
  void OnItemDetail();

  void ReqExpandSlot(const SelectResource& selectResource);

  // Tells of a weight level that the load has entered; the item store holds the load and the room.
  void ChangeWeightNotice();

  Observable<bool> Sorted;
  Observable<bool> NewItem;
  Subject<int32_t> NewItemIndex;  // The table index of each item that arrived or grew.

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnCloseObject();
  void CheckNewItem();
  void RefreshSiblingIndex();
  void RefreshExpansion();
  void ShowSlotCount();
  void AutoEquipItem(const Shared<ItemInfo>& itemInfo);
  bool CheckItemAutoEquip(const ItemSlot& slot) const;

  void OnTabSelected(int tab);
  void OnClick_MoveItemBtn();
  void OnClick_MoveModeBtn() { MoveItemMode(true); }
  void OnClick_MoveCancelBtn() { MoveItemMode(false); }
  void OnClick_DeleteItemBtn();
  void OnClick_OrderItemBtn();
  void TellCloseWaiters();
  void OnClick_SlotExpansionBtn();

  Control<SceneObject> _RootObject{this, "Base"};
  Control<ItemContainer> _Grid{this, "Grid"};
  Control<ToggleGroup> _Tabs{this, "Tabs", &Inventory::OnTabSelected};
  Control<Button> _MoveItemBtn{this, "MoveItemBtn", &Inventory::OnClick_MoveItemBtn};
  Control<Button> _MoveModeBtn{this, "MoveModeBtn", &Inventory::OnClick_MoveModeBtn};
  Control<Button> _MoveCancelBtn{this, "MoveCancelBtn", &Inventory::OnClick_MoveCancelBtn};
  Control<Button> _DeleteItemBtn{this, "DeleteItemBtn", &Inventory::OnClick_DeleteItemBtn};
  Control<Button> _DetailItemBtn{this, "DetailItemBtn", &Inventory::OnItemDetail};
  Control<Button> _OrderItemBtn{this, "OrderItemBtn", &Inventory::OnClick_OrderItemBtn};
  Control<Button> _SlotExpansionBtn{this, "SlotExpansionBtn", &Inventory::OnClick_SlotExpansionBtn};
  Control<Button> CloseBtn{this, "CloseBtn", &Inventory::CloseInventory};
  Control<Text> _IventorySlotCount{this, "SlotCount"};
  bool _Init = false;
  bool _HeldOpen = false;
  TBL::ItemUseType SelectTab{};  // None for everything, Equip for equipment, any other for the rest.
  int32_t lastWeightState = 0;   // The threshold of the level that was announced last.
};

}  // namespace farland
