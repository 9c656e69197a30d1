#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "ui/features/items/view/item_container.h"
#include "ui/framework/window.h"

namespace farland {

struct SelectResource;

// Fact: the bag was put away (a CloseInventory that nothing held), whether or not it was open. `waited` tells whether
// one waiting for that close (ActionCloseInventory) heard it.
struct BagClosed {
  bool waited = false;
};

// The bag window. It follows the item store slot by slot, also while closed; CharacterInfo holds the selection.
// It stands beside the layers (opening it leaves the target and the other windows alone, but a menu of its side
// displaces it) and keeps its own back-key entry, since its way out does more than close.
class Inventory : public Window<Inventory> {
 public:
  // Toggles it: the bag's button, and the windows that show it.
  void OpenInventory();
  // Every way out (the close button, the back key, the bag's button again, a window or a step that puts the bag away):
  // nothing while a tutorial step holds it (HoldOpen); else who waits for the bag to close hears it, also when the bag
  // is shut already, BagClosed is told, and it closes.
  void CloseInventory();
  // Shown, also while it slides out.
  bool IsOpenInventory() const { return _Base->ActiveInHierarchy(); }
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
  void OnMessageAwake() override;
  void ConfigureExtraObservers() override;
  void OnMessageStart() override { InitBtn(); }
  void OnShown() override;
  void OnOpened() override;
  // Once it has slid out, or at once when a menu of its side displaces it: the windows that its close opens have read
  // the player's choice by then.
  void OnHidden() override { OnCloseObject(); }
  // What the bag's way out leaves behind: no back-key entry, no new marks, no selection, no insert marks.
  void OnCloseObject();
  void CheckNewItem();
  void RefreshSiblingIndex();
  void RefreshExpansion();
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

  Control<ItemContainer> _Grid{this, "Grid"};
  Control<ToggleGroup> _Tabs{this, "Tabs", &Inventory::OnTabSelected};
  Control<Button> _MoveItemBtn{this, "MoveItemBtn", &Inventory::OnClick_MoveItemBtn};
  Control<Button> _MoveModeBtn{this, "MoveModeBtn", &Inventory::OnClick_MoveModeBtn};
  Control<Button> _MoveCancelBtn{this, "MoveCancelBtn", &Inventory::OnClick_MoveCancelBtn};
  Control<Button> _DeleteItemBtn{this, "DeleteItemBtn", &Inventory::OnClick_DeleteItemBtn};
  Control<Button> _DetailItemBtn{this, "DetailItemBtn", &Inventory::OnItemDetail};
  Control<Button> _OrderItemBtn{this, "OrderItemBtn", &Inventory::OnClick_OrderItemBtn};
  Control<Button> _SlotExpansionBtn{this, "SlotExpansionBtn", &Inventory::OnClick_SlotExpansionBtn};
  // Beside the frame's own close, which comes after it.
  Control<Button> _CloseBtn{this, "CloseBtn", &Inventory::CloseInventory};
  Control<Text> _IventorySlotCount{this, "SlotCount"};
  bool _Init = false;
  TBL::ItemUseType SelectTab{};  // None for everything, Equip for equipment, any other for the rest.
  int32_t lastWeightState = 0;   // The threshold of the level that was announced last.
};

}  // namespace farland
